#!/bin/sh
# The manual viewers at a real 80x25 terminal: each runs in a tmux pane of its
# own server; keys are typed and the pane is read back. kambroman: the frame
# of the main menu, entry 2 paged to its first prompt, "P" back to the menu,
# "4" ending it with status 0, the terminal settings as they were and the
# typed keys echoed again. dulpenman and grestaman: "4" refused with each
# one's message, then "3" ending it. grestaman stopped with Ctrl-Z and
# brought back with fg, or bg and fg: its frame drawn again.
# Usage: manual_tmux.sh BUILD_DIR
#    or: manual_tmux.sh KAMBROMAN DULPENMAN GRESTAMAN [DATA_DIR]
# (the data directory defaults to BUILD_DIR/dados, or to ../dados beside the
# programs). Exit 77 (skipped) without tmux.
set -u
command -v tmux >/dev/null 2>&1 || { echo "tmux not installed: skipped"; exit 77; }
absoluto() { case $1 in /*) echo "$1" ;; *) echo "$(pwd)/$1" ;; esac; }
if [ $# -eq 1 ]; then
    b=$(absoluto "$1")
    kambro="$b/apps/kambroman" dulpen="$b/apps/dulpenman" gresta="$b/apps/grestaman"
    dados="$b/dados"
elif [ $# -ge 3 ]; then
    kambro=$(absoluto "$1") dulpen=$(absoluto "$2") gresta=$(absoluto "$3")
    dados=$(absoluto "${4:-$(dirname "$kambro")/../dados}")
else
    echo "usage: manual_tmux.sh BUILD_DIR | KAMBROMAN DULPENMAN GRESTAMAN [DATA_DIR]"
    exit 2
fi
for p in "$kambro" "$dulpen" "$gresta"; do
    [ -x "$p" ] || { echo "FAIL: $p is not a program"; exit 1; }
done
[ -f "$dados/KAMBRO1.TXT" ] || { echo "FAIL: no KAMBRO1.TXT in $dados"; exit 1; }

nome=tarvek_manual
. "$(dirname "$0")/tmux_comum.sh"
painel=

# Line $1 of the pane, without the blanks that end it.
linha() { t capture-pane -p -t "$painel" | sed -n "$1{s/[[:space:]]*\$//;p;}"; }

# Waits (at most 10 s) until line $1 of the pane is $2.
linha_e() { [ "$(linha "$1")" = "$2" ]; }
espera_linha() { tenta 10 linha_e "$1" "$2" || falha "line $1 is not '$2'"; }

# Waits (at most 10 s) until the pane holds a line that is $1 whole.
tem_texto() { t capture-pane -p -t "$painel" | sed 's/[[:space:]]*$//' | grep -qxF -- "$1"; }
espera_texto() { tenta 10 tem_texto "$1" || falha "no line '$1' on the pane"; }

# Waits (at most 10 s) until the program of the pane has ended; then its
# status must be 0 and the terminal settings those it found.
espera_fim() {
    tenta 10 test -f "$dir/$painel.rc" || falha "$painel did not end"
    [ "$(cat "$dir/$painel.rc")" = 0 ] || falha "$painel ended with status $(cat "$dir/$painel.rc")"
    cmp -s "$dir/$painel.antes" "$dir/$painel.depois" ||
        falha "$painel left the terminal settings changed"
}

# Starts program $2 in an 80x25 pane named $1; a shell takes the pane after it.
inicia() {
    painel=$1
    t new-session -d -s "$1" -x 80 -y 25 \
        "cd '$dir' && stty -g > $1.antes; TARVEK_DADOS='$dados' '$2'; echo \$? > $1.tmp; \
         stty -g > $1.depois; mv $1.tmp $1.rc; PS1='$ ' exec sh" || falha "tmux did not start"
}

seta=$(printf '\302\273')
regua=$(printf '%80s' '' | sed "s/ /$(printf '\342\224\200')/g")
menu="MENSAGEM: $seta DIGITE O NUMERO DA OPCAO DESEJADA"

# The main menu and its frame: title from column 1, the name in 75 to 80.
inicia kambro "$kambro"
espera_linha 25 "$menu"
espera_linha 1 "$(printf '%-74s%s' MANUAIS KAMBRO)"
espera_linha 2 "$regua"
espera_linha 24 "$regua"
espera_linha 9 " 1.   DISPOSITIVO de SAIDA"
espera_linha 15 " 4.   FIM"

# Entry 2: the manual's first page (its lines up to the first ".pa") on
# lines 3 to 23, then the page prompt.
t send-keys -t kambro 2
titulo="INSTRUCOES de USO do PROGRAMA KAMBRO"
espera_linha 25 "MENSAGEM: $seta TECLE  <ENTER>  PARA CONTINUAR E \" P \" PARA PARAR:"
espera_linha 1 "$(printf '%-74s%s' "$titulo" KAMBRO)"
[ "$(t capture-pane -p -t kambro | sed -n '3,23p' | sed 's/[[:space:]]*$//')" = \
  "$({ tr -d '\r' < "$dados/KAMBRO1.TXT" | sed -n '/^\.pa$/q;p'; yes ''; } | sed '21q' |
      sed 's/[[:space:]]*$//')" ] ||
    falha "the first page is not the first page of KAMBRO1.TXT"
espera_linha 24 "$regua"

# "P" stops at once: the main menu again; "4" ends the program.
t send-keys -t kambro P
espera_linha 1 "$(printf '%-74s%s' MANUAIS KAMBRO)"
espera_linha 25 "$menu"
t send-keys -t kambro 4
espera_fim
# The shell after it sees the keys echoed (the quotes show only in the echo).
t send-keys -t kambro -l "echo fim''ok"
t send-keys -t kambro Enter
espera_texto "\$ echo fim''ok"
espera_texto "fimok"

# The other two refuse "4" with their own message, shown and then cleared.
for caso in "dulpen:$dulpen:DULPEN:DA" "gresta:$gresta:GRESTA:DAS"; do
    IFS=: read -r nome prog sigla da <<EOF
$caso
EOF
    inicia "$nome" "$prog"
    espera_linha 25 "$menu"
    espera_linha 1 "$(printf '%-74s%s' MANUAL "$sigla")"
    espera_linha 13 " 3.   FIM"
    t send-keys -t "$nome" 4
    espera_linha 25 "MENSAGEM: SUA ESCOLHA ESTA FORA $da ALTERNATIVAS: DIGITE NOVAMENTE"
    espera_linha 25 "$menu"
    t send-keys -t "$nome" 3
    espera_fim
done

# Ctrl-Z at a menu, then fg (or bg, then fg) from a shell with job control:
# the shell's lines have scrolled the frame away, and it is drawn again
# whole, the prompt waiting as before; then "3" ends the program.
painel=tarefa
t new-session -d -s tarefa -x 80 -y 25 "cd '$dir' && PS1='$ ' exec bash --norc --noprofile -i" ||
    falha "tmux did not start"
espera_texto '$'
t send-keys -t tarefa -l "TARVEK_DADOS='$dados' '$gresta'"
t send-keys -t tarefa Enter
tem_parte() { t capture-pane -p -t tarefa | grep -qF -- "$1"; }
moldura_inteira() {
    espera_linha 1 "$(printf '%-74s%s' MANUAL GRESTA)"
    espera_linha 2 "$regua"
    espera_linha 13 " 3.   FIM"
    espera_linha 24 "$regua"
    espera_linha 25 "$menu"
}
moldura_inteira
for comandos in fg "bg fg"; do
    t send-keys -t tarefa C-z
    tenta 10 tem_parte Stopped || falha "Ctrl-Z did not stop the viewer"
    for comando in $comandos; do
        t send-keys -t tarefa -l "$comando"
        t send-keys -t tarefa Enter
        [ "$comando" = bg ] && { tenta 10 tem_parte ' &' || falha "bg did not continue it"; }
    done
    moldura_inteira
done
t send-keys -t tarefa 3
espera_texto '$'
t send-keys -t tarefa -l 'echo "status $?"'
t send-keys -t tarefa Enter
espera_texto "status 0"

echo "ok"
