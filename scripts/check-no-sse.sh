#!/bin/sh
# Checks in the disassembly that a floating-point configuration computes
# without SSE.
#   check-no-sse.sh none PROGRAM...        no SSE at all: no instruction that
#       names an xmm, ymm, zmm or mmx register nor any other SSE or MMX
#       instruction (the i686 build), and x87 loads present
#   check-no-sse.sh arithmetic PROGRAM...  no scalar or packed SSE float
#       arithmetic (the x86-64 x87 build, whose calling convention still moves
#       floats through xmm registers; truncating conversions to integers,
#       which give the same integer from the same value, are allowed)
# Prints the count per program and the functions at fault.
set -e
mode=$1
shift
case "$mode" in
  none) pattern='%[xyz]?mm[0-9]|	(ldmxcsr|stmxcsr|[slm]fence|movnti|maskmovq|prefetch(nta|t[012])|emms)\b' ;;
  arithmetic) pattern='	v?((add|sub|mul|div|sqrt|min|max|rcp|rsqrt|hadd|hsub|addsub|dp|round)(ss|sd|ps|pd)|u?comis[sd]|cmp[a-z]*(ss|sd|ps|pd)|cvt(ss2sd|sd2ss|si2s[sd]|s[sd]2si|dq2p[sd]|p[sd]2dq|ps2pd|pd2ps|pi2p[sd]|p[sd]2pi)|fn?m(add|sub)[0-9a-z]*)\b' ;;
  *) echo "usage: $0 none|arithmetic PROGRAM..." >&2; exit 2 ;;
esac
status=0
for program in "$@"; do
  listing=$(objdump -d --no-show-raw-insn -C "$program")
  found=$(printf '%s\n' "$listing" | grep -cE "$pattern" || true)
  x87=$(printf '%s\n' "$listing" | grep -cE '	fi?ld' || true)
  echo "$(basename "$program"): $found SSE instructions ($mode), $x87 x87 loads"
  if [ "$found" -gt 0 ]; then
    printf '%s\n' "$listing" | awk '/^[0-9a-f]+ <.*>:$/ {f = $2; next} {print f "|" $0}' |
      grep -E "$pattern" | cut -d'|' -f1 | sort | uniq -c | head -20
    status=1
  fi
  [ "$x87" -gt 0 ] || { echo "  no x87 loads: this is not an x87 build"; status=1; }
done
exit $status
