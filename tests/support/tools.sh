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

# copy_for_user UID GID PROGRAM FOLDER: sets user_copy to a copy of PROGRAM, with the modules
# it loads from beside it and LSAN_OPTIONS' suppressions (LSAN_OPTIONS then names the copy),
# in FOLDER (made readable by all), for running it as that user: the
# build folder may lie under one that only its owner can enter (a clone under /root). Skips
# the test (77), naming the folder and its mode, when the user cannot reach the copy either.
copy_for_user() {
    local uid=$1 gid=$2 program=$3 folder=$4 module
    mkdir -p "$folder" && chmod 755 "$folder" && cp "$program" "$folder/" || return 1
    for module in "$(dirname "$program")"/libglimmerfold-*.so; do
        [ -e "$module" ] && { cp "$module" "$folder/" || return 1; }
    done
    # The leak checker reads its suppressions when the program ends: they come along too.
    if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]*) ]] && [ -f "${BASH_REMATCH[1]}" ]; then
        cp "${BASH_REMATCH[1]}" "$folder/lsan.supp" || return 1
        export LSAN_OPTIONS=${LSAN_OPTIONS/"suppressions=${BASH_REMATCH[1]}"/suppressions=$folder/lsan.supp}
    fi
    chmod -R a+rX "$folder"
    local copy=$folder/$(basename "$program")
    local as=(setpriv --reuid="$uid" --regid="$gid" --clear-groups)
    if ! "${as[@]}" test -x "$copy"; then
        # Name the first folder on the way that the user may not enter.
        local path="" part parts
        IFS=/ read -ra parts <<<"${folder#/}"
        for part in "${parts[@]}"; do
            path=$path/$part
            "${as[@]}" test -x "$path" && continue
            echo "skipped: user $uid cannot enter $(stat -c '%n (mode %a, owner %U)' "$path"), so cannot run $copy"
            exit 77
        done
        echo "skipped: user $uid cannot run $copy"
        exit 77
    fi
    user_copy=$copy
}
