# Sourced by the tmux tests: a tmux server of the test's own, in a fresh
# directory removed at exit, and the report of a failure. Set `nome` (the
# directory's prefix) before sourcing.
dir=$(mktemp -d "${TMPDIR:-/tmp}/$nome.XXXXXX") || exit 1
sock="$dir/tmux.sock"
t() { tmux -u -S "$sock" -f /dev/null "$@"; }
fim() { t kill-server 2>/dev/null; rm -rf "$dir"; }
trap fim EXIT

# Says what failed, shows the pane $painel as it stands, and ends the test.
falha() {
    echo "FAIL: $*"
    echo "---- pane ----"
    t capture-pane -p -t "${painel:-tarvek}" 2>/dev/null | sed '/^$/d'
    exit 1
}

# Runs the command "$2..." every 50 ms until it succeeds, for at most $1
# seconds; false when it never does.
tenta() {
    limite=$(($1 * 20))
    shift
    i=0
    until "$@"; do
        [ "$i" -ge "$limite" ] && return 1
        sleep 0.05
        i=$((i + 1))
    done
}
