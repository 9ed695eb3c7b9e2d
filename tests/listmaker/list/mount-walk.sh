#!/usr/bin/env bash
# The folder walk over bind mounts and kernel file systems, in a private mount namespace.
set -u
binary=$1
if ! command -v unshare >/dev/null; then
    echo "skip: unshare (util-linux) is not installed"
    exit 77
fi
if ! unshare -m --propagation private true 2>/dev/null; then
    echo "skip: unshare -m was refused here (it needs root or CAP_SYS_ADMIN)"
    exit 77
fi
exec unshare -m --propagation private "$binary"
