# Sourced by the test scripts. A tool counts as usable only when it runs and exits as it
# should: a program whose libraries are missing is found on PATH and still cannot start.
# need TOOL STATUS ARGS...: skip the test (77) unless `TOOL ARGS...` exits with STATUS.
need() {
    local tool=$1 want=$2
    shift 2
    "$tool" "$@" >/dev/null 2>&1 </dev/null
    local got=$?
    [ "$got" -eq "$want" ] && return 0
    echo "skipped: $tool does not run ('$tool $*' exited $got; tools/install-deps installs it)"
    exit 77
}
