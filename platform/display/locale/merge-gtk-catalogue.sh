#!/bin/sh
# merge-gtk-catalogue.sh SYSTEM.mo GAPS.po|- OUT.mo
# The system's catalogue first, so its translations win over the gaps'.
set -eu
tmp="$3.tmp.po"
msgunfmt "$1" > "$tmp"
if [ "$2" != "-" ]; then
  msgcat --use-first "$tmp" "$2" -o "$tmp.merged"
  mv "$tmp.merged" "$tmp"
fi
msgfmt -o "$3" "$tmp"
rm -f "$tmp"
