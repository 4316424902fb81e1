#!/bin/sh
# Runs a check and fails when it fails or says anything, so that its warnings count as failures.
# Usage: quiet.sh [--ignore-output] COMMAND [ARGUMENT...]
#   --ignore-output: only what the command writes to standard error counts (a page it renders does not)
ignore_output=false
if [ "$1" = --ignore-output ]; then
  ignore_output=true
  shift
fi
if $ignore_output; then
  said=$("$@" 2>&1 >/dev/null)
else
  said=$("$@" 2>&1)
fi
status=$?
[ -z "$said" ] || printf '%s\n' "$said"
[ "$status" -eq 0 ] && [ -z "$said" ]
