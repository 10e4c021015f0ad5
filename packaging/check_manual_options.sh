#!/bin/sh
# Fails when a program's --help and its manual page disagree: an option or command that one of
# them names and the other does not.
#   sh check_manual_options.sh PROGRAM PAGE.1
set -eu
program=$1
page=$2

# The words of --help that are options (--name, and --help, which every program takes) or
# commands (the word after the program's name on a usage line, or the first word of a line
# indented by exactly two spaces).
help=$("$program" --help)
help_options=$( (printf "%s\n" "$help"; echo --help) | grep -o -- "--[a-z][a-z-]*" | sort -u)
page_options=$(sed 's/\\-/-/g; s/\\f[BIRP]//g' "$page" | grep -o -- '--[a-z][a-z-]*' | sort -u)

status=0
for option in $help_options; do
  printf '%s\n' "$page_options" | grep -qx -- "$option" ||
    { echo "$page does not document $option"; status=1; }
done
for option in $page_options; do
  printf '%s\n' "$help_options" | grep -qx -- "$option" ||
    { echo "$page documents $option, which --help does not name"; status=1; }
done

# Commands: the manual page gives each an entry whose tag (the line after .TP) starts with its
# name in bold.
commands=$(printf '%s\n' "$help" | sed -n 's/^\(usage: [^ ]* \|       [^ ]* \|  \)\([a-z][a-z-]*\)\( .*\)\{0,1\}$/\2/p' | sort -u)
for command in $commands; do
  sed 's/\\-/-/g' "$page" | grep -A1 -- '^\.TP' | grep -q -- "^\\\\fB$command\\\\fR" ||
    { echo "$page has no entry for the command $command"; status=1; }
done
exit $status
