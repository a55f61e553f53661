#!/bin/sh
# The prompt at a real terminal: tarvek runs in a tmux pane of its own server;
# keys are typed and the pane is read back. Checks the echo of a typed line,
# keys typed during a command reaching the next line, history with the up
# arrow, line editing, an Esc no run takes, keys the editor has no use for,
# a stop and continue during "pause", typed bytes past ASCII, Tab, a key
# quoted with Ctrl-V, that Ctrl-D on an empty line ends with status 15
# leaving the terminal settings as they were, editing with the output in a
# pipe, a SIGTERM at the prompt ending the program alone, Ctrl-Z then fg
# (or bg, then fg) at the prompt, Ctrl-Z where no shell can continue it, a
# kill of the stopped program, a start in the background, keys typed during
# a run or "sleep" across a stop, Esc in a run stopped and brought back, and
# a pipe whose reader leaves during a run.
# Usage: prompt_tmux.sh path/to/tarvek. Exit 77 (skipped) without tmux.
set -u
bin=${1:?usage: prompt_tmux.sh path/to/tarvek}
command -v tmux >/dev/null 2>&1 || { echo "tmux not installed: skipped"; exit 77; }
case $bin in /*) ;; *) bin="$(pwd)/$bin" ;; esac
[ -x "$bin" ] || { echo "FAIL: $bin is not a program"; exit 1; }

nome=tarvek_tmux
. "$(dirname "$0")/tmux_comum.sh"

tela() { t capture-pane -p -t tarvek 2>/dev/null | sed 's/[[:space:]]*$//'; }

# The pane holds the line $1 at least $2 times.
tem_linha() { [ "$(tela | grep -cxF -- "$1")" -ge "$2" ]; }

# Waits (at most 10 s) until the pane holds the line $1 at least ${2:-1} times.
espera_linha() {
    tenta 10 tem_linha "$1" "${2:-1}" || falha "no line '$1' (x${2:-1}) on the pane"
}

# Pane $1 holds a line matching the pattern $2 whole (grep -x).
casa_em() { t capture-pane -p -t "$1" | grep -qx -- "$2"; }

# Waits (at most ${3:-10} s) until pane $1 holds a line matching the pattern
# $2 whole; false when it does not come.
espera_em() { tenta "${3:-10}" casa_em "$1" "$2"; }

# Waits (at most ${2:-10} s) until the file $1 exists.
espera_arquivo() { tenta "${2:-10}" test -f "$1"; }

# The settings are read inside the pane, before and after the program.
t new-session -d -s tarvek -x 100 -y 30 \
    "cd '$dir' && stty -g > antes; TARVEK_TECLADO= '$bin'; echo \$? > rc.tmp; \
     stty -g > depois; mv rc.tmp rc; exec sleep 300" || falha "tmux did not start"

espera_linha "Tarvek>"

# A typed line is echoed after the prompt; the unknown name is answered.
t send-keys -t tarvek -l 'xyz'
t send-keys -t tarvek Enter
espera_linha "Tarvek> xyz"
espera_linha "Comando inexistente" 1

# Keys typed while "pause" waits: it takes the first, the rest start the
# next line, where they can still be edited.
t send-keys -t tarvek -l 'pause'
t send-keys -t tarvek Enter Z a b c
espera_linha "Tarvek> abc"
t send-keys -t tarvek Left Left Left Delete
t send-keys -t tarvek -l 'q'
espera_linha "Tarvek> qbc"
t send-keys -t tarvek Enter
espera_linha "Comando inexistente" 2

# Up recalls the previous lines; the recalled line is edited and run.
t send-keys -t tarvek Up Up Up
espera_linha "Tarvek> xyz" 2
t send-keys -t tarvek BSpace
t send-keys -t tarvek -l 'w'
t send-keys -t tarvek Enter
espera_linha "Tarvek> xyw"
espera_linha "Comando inexistente" 3

# An Esc that no run takes, at the prompt or typed during "sleep", is passed
# over: the key after it still reaches the line.
t send-keys -t tarvek Escape
t send-keys -t tarvek -l 'xyq'
t send-keys -t tarvek Enter
espera_linha "Tarvek> xyq"
t send-keys -t tarvek -l 'sleep'
t send-keys -t tarvek Enter Escape
t send-keys -t tarvek -l 'xyr'
t send-keys -t tarvek Enter
espera_linha "Tarvek> xyr"

# Keys the editor has no use for leave nothing in the line (PageDown, F5,
# a bracketed paste's marks); Shift with an arrow is the arrow.
t send-keys -t tarvek -l 'xu'
t send-keys -t tarvek NPage F5 S-Left
t send-keys -t tarvek -H 1b 5b 32 30 30 7e
t send-keys -t tarvek -l 'y'
t send-keys -t tarvek Enter
espera_linha "Tarvek> xyu"
# An Esc and '[' that no key's sequence follows: the '[' is a key.
t send-keys -t tarvek -l 'x'
t send-keys -t tarvek -H 1b 5b
sleep 0.3
t send-keys -t tarvek -l 'yw'
t send-keys -t tarvek Enter
espera_linha "Tarvek> x[yw"

# Stopped and continued while "pause" waits, the shell having put its own
# modes back meanwhile (as Ctrl-Z and fg do): keys still come one at a time,
# so one letter ends the pause and the next ones reach the editor.
t send-keys -t tarvek -l 'pause'
t send-keys -t tarvek Enter
sleep 0.3
pid=$(pgrep -P "$(t display -p -t tarvek '#{pane_pid}')" -x tarvek) || falha "no tarvek process"
kill -STOP "$pid"
stty -F "$(t display -p -t tarvek '#{pane_tty}')" icanon echo
kill -CONT "$pid"
sleep 0.3
t send-keys -t tarvek -l 'x'
sleep 0.2
t send-keys -t tarvek -l 'xyt'
espera_linha "Tarvek> xyt"
t send-keys -t tarvek Enter

# Bytes past ASCII typed at a UTF-8 terminal reach the line as typed, and a
# backspace takes back a whole character.
printf 'INV(A, SA\303\215DA)\n' > "$dir/u.CIR"
t send-keys -t tarvek -l 'ledef(u)'
t send-keys -t tarvek Enter
t send-keys -t tarvek -l 'exam(SAÍDAÍ'
t send-keys -t tarvek BSpace
t send-keys -t tarvek -l ')'
t send-keys -t tarvek Enter
espera_linha "Onda :SAÍDA"

# Tab is a character of the line, as in a command file: the label asked
# for begins with it (the pane shows it as spaces to the next tab stop).
t send-keys -t tarvek -l 'exam('
t send-keys -t tarvek Tab
t send-keys -t tarvek -l 'B)'
t send-keys -t tarvek Enter
espera_linha "Label nao encontrado :  B"

# Ctrl-V takes the next key as it is, even Ctrl-C: the editor's own change
# of modes for it is left alone.
t send-keys -t tarvek -l 'ab'
t send-keys -t tarvek C-v
sleep 0.2
t send-keys -t tarvek C-c
t send-keys -t tarvek -l 'cd'
t send-keys -t tarvek Enter
espera_linha "Tarvek> ab^Ccd"

# No shell can continue the program here (its process group has no shell
# with job control), so Ctrl-Z stops nothing: editing goes on as before.
t send-keys -t tarvek -l 'xa'
t send-keys -t tarvek C-z
sleep 0.3
t send-keys -t tarvek -l 'b'
t send-keys -t tarvek Left Left
t send-keys -t tarvek -l 'Q'
t send-keys -t tarvek Enter
espera_linha "Tarvek> xQab"

# Ctrl-D on an empty line ends the program as "dos" does.
t send-keys -t tarvek C-d
espera_arquivo "$dir/rc"
[ -f "$dir/rc" ] || falha "tarvek did not end after Ctrl-D"
[ "$(cat "$dir/rc")" = 15 ] || falha "exit status $(cat "$dir/rc"), not 15"
cmp -s "$dir/antes" "$dir/depois" ||
    falha "terminal settings changed: $(cat "$dir/antes") -> $(cat "$dir/depois")"

# Output into a pipe, as a session kept with tee: the line is still edited
# at the terminal (the x is taken back, Up recalls the line), and the
# prompts go with the output.
painel=saida
t new-session -d -s saida -x 100 -y 30 \
    "cd '$dir' && TARVEK_TECLADO= '$bin' | cat > transcricao; touch fim_saida; exec sleep 300" ||
    falha "tmux did not start the second session"
sleep 0.3
t send-keys -t saida -l 'mxm'
t send-keys -t saida Left BSpace
t send-keys -t saida -l 'e'
t send-keys -t saida Enter
t send-keys -t saida Up Enter
t send-keys -t saida -l 'dos'
t send-keys -t saida Enter
espera_arquivo "$dir/fim_saida"
[ -f "$dir/fim_saida" ] || falha "tarvek with its output in a pipe did not end"
[ "$(grep -c '^Tarvek> Coreleft: ' "$dir/transcricao")" = 2 ] ||
    falha "output in a pipe: $(cat "$dir/transcricao")"
# A SIGTERM at the prompt ends the program alone: the shell that started it
# goes on, and the terminal has its settings back.
painel=termina
t new-session -d -s termina -x 100 -y 30 \
    "cd '$dir' && stty -g > antes_term; TARVEK_TECLADO= '$bin'; echo \$? > rc_term.tmp; \
     stty -g > depois_term; mv rc_term.tmp rc_term; exec sleep 300" ||
    falha "tmux did not start the third session"
acha_pid() { pid=$(pgrep -P "$(t display -p -t "$1" '#{pane_pid}')" -x tarvek); }
tenta 10 acha_pid termina || falha "no tarvek process for SIGTERM"
sleep 0.5
t send-keys -t termina -l 'xv'
sleep 0.2
kill -TERM "$pid"
espera_arquivo "$dir/rc_term"
[ -f "$dir/rc_term" ] || falha "SIGTERM at the prompt ended the shell that started tarvek"
[ "$(cat "$dir/rc_term")" = 143 ] || falha "SIGTERM: exit status $(cat "$dir/rc_term"), not 143"
cmp -s "$dir/antes_term" "$dir/depois_term" || falha "SIGTERM left the terminal settings changed"

# Ctrl-Z at the prompt, then fg from a shell with job control: the line
# being edited is drawn again and editing goes on, a key at a time.
painel=tarefa
t new-session -d -s tarefa -x 100 -y 30 \
    "cd '$dir' && PS1='$ ' exec bash --norc --noprofile -i" ||
    falha "tmux did not start the fourth session"
sleep 0.3
t send-keys -t tarefa -l "TARVEK_TECLADO= '$bin'"
t send-keys -t tarefa Enter
espera_em tarefa 'Tarvek>.*' || falha "no prompt in the fourth session"
# Gives the shell of the fourth session each of the commands, half a second
# apart, and waits as long after the last.
na_shell() {
    for comando in "$@"; do
        sleep 0.5
        t send-keys -t tarefa -l "$comando"
        t send-keys -t tarefa Enter
    done
    sleep 0.5
}

# Types $1, stops with Ctrl-Z, gives the shell the commands after $3 (fg, or
# bg then fg), then Left and $2: the line must read "Tarvek> $3".
edita_apos_parada() {
    texto=$1 tecla=$2 esperado=$3
    shift 3
    t send-keys -t tarefa -l "$texto"
    sleep 0.2
    t send-keys -t tarefa C-z
    na_shell "$@"
    t send-keys -t tarefa Left
    t send-keys -t tarefa -l "$tecla"
    t send-keys -t tarefa Enter
    espera_em tarefa "Tarvek> $esperado *" ||
        falha "after Ctrl-Z and '$*' the line was not edited as typed"
}
edita_apos_parada xa y xya fg
# Continued in the background first, it stops again when it reads the
# terminal there, and fg brings the line back as well.
edita_apos_parada xb z xzb bg fg
# Stopped, then killed from the shell: it ends there and then.
pid=$(pgrep -P "$(t display -p -t tarefa '#{pane_pid}')" -x tarvek) || falha "no tarvek process"
t send-keys -t tarefa C-z
sleep 0.5
t send-keys -t tarefa -l 'kill %1'
t send-keys -t tarefa Enter
terminou() { [ ! -d "/proc/$pid" ] || grep -q '^State:.*Z' "/proc/$pid/status" 2>/dev/null; }
tenta 10 terminou || falha "a stopped tarvek did not end on 'kill %1'"

# Started in the background (&), it waits for fg, also after a bg, and then
# edits as usual.
t send-keys -t tarefa -l "TARVEK_TECLADO= '$bin' &"
t send-keys -t tarefa Enter
na_shell bg fg
t send-keys -t tarefa -l 'ab'
t send-keys -t tarefa Left
t send-keys -t tarefa -l 'X'
t send-keys -t tarefa Enter
espera_em tarefa 'Tarvek> aXb *' || falha "started with &, then bg and fg, the line was not edited as typed"

# Keys typed during a run still reach the next line across a stop: the
# terminal throws away what the program has not read yet on Ctrl-Z.
printf 'OSCILADOR(CK)[1,1]\nINV(CK,N)[1,1]\n' > "$dir/o.CIR"
: > "$dir/o.ENT"
t send-keys -t tarefa -l 'ledef(o)'
t send-keys -t tarefa Enter
t send-keys -t tarefa -l 'simula(12000000)'
t send-keys -t tarefa Enter
sleep 0.3
for tecla in e x; do
    t send-keys -t tarefa -l "$tecla"
    sleep 0.1
done
t send-keys -t tarefa C-z
na_shell fg
espera_em tarefa 'Tarvek> ex *' 60 || falha "keys typed during a run were lost on Ctrl-Z"
t send-keys -t tarefa C-u
t send-keys -t tarefa Enter

# The same for "sleep", continued in the background and brought back: the
# keys are kept, and those typed after fg are not shown twice.
t send-keys -t tarefa -l 'sleep'
t send-keys -t tarefa Enter
sleep 0.3
t send-keys -t tarefa -l 'ab'
sleep 0.2
t send-keys -t tarefa C-z
na_shell bg fg
t send-keys -t tarefa -l 'cd'
espera_em tarefa 'Tarvek> abcd *' || falha "keys typed during sleep were lost or shown twice across a stop"
t send-keys -t tarefa C-u
t send-keys -t tarefa Enter

# A run stopped and continued in the background goes on there without the
# keys, which are the shell's (a command typed meanwhile); brought back (no
# SIGCONT for a job that runs), Esc still stops it.
t send-keys -t tarefa -l 'ledef(o)'
t send-keys -t tarefa Enter
t send-keys -t tarefa -l 'simula(4000000000)'
t send-keys -t tarefa Enter
sleep 0.5
t send-keys -t tarefa C-z
na_shell bg 'sleep 1' fg
sleep 1
antes=$(t capture-pane -p -t tarefa)
sleep 1
[ "$(t capture-pane -p -t tarefa)" != "$antes" ] || falha "brought back with fg, the run stood still"
t send-keys -t tarefa Escape
espera_em tarefa '\*\*\*\* SIMULACAO INTERROMPIDA \*\*\*\*' ||
    falha "after Ctrl-Z, bg and fg, Esc did not stop the run"
t send-keys -t tarefa -l 'dos'
t send-keys -t tarefa Enter

# Its output into a pipe whose reader leaves during a run: the program ends
# (SIGPIPE) and the terminal has its settings back.
painel=cano
t new-session -d -s cano -x 100 -y 30 \
    "cd '$dir' && stty -g > antes_cano; TARVEK_TECLADO= '$bin' | head -c 2000 > /dev/null; \
     stty -g > depois_cano; touch fim_cano; exec sleep 300" ||
    falha "tmux did not start the fifth session"
sleep 0.5
t send-keys -t cano -l 'ledef(o)'
t send-keys -t cano Enter
t send-keys -t cano -l 'simula(4000000000)'
t send-keys -t cano Enter
espera_arquivo "$dir/fim_cano" 20
[ -f "$dir/fim_cano" ] || falha "tarvek did not end when the pipe's reader left"
cmp -s "$dir/antes_cano" "$dir/depois_cano" ||
    falha "SIGPIPE during a run left the terminal settings changed"

echo "ok"
