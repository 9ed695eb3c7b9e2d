/*
 * Rethrows the exception in flight to sort it by type into a Failure.
 */
#include "platform/failure/FailurePolicy.h"

namespace glimmer {

Failure currentFailure() {
    try {
        // Call this only from within a catch block, as guarded does: with no exception in flight,
        // a bare throw terminates the program.
        throw;
    } catch (const Failure& failure) {
        return failure;
    } catch (const std::bad_alloc&) {
        return Failure::of(Failure::OutOfMemory);
    } catch (const std::length_error&) {
        return Failure::of(Failure::OutOfMemory);
    } catch (...) {
        return Failure::of(Failure::InvalidCall);
    }
}

} // namespace glimmer
