#!/usr/bin/env bash
# Regenerates every table (scripts/regenerate_all.sh) in a copy of the
# working tree and fails when that changes any file: a generated file must
# be exactly what its generator writes. The npm packages are kept in the
# tree's scripts/.scratch between runs. Exit 77 (skipped) when node, npm,
# python3 or iconv is missing, or when the npm registry cannot be reached
# and the packages are not there yet.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"

for tool in git node npm python3 iconv; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed, so the tables cannot be regenerated here"
    exit 77
  fi
done
if ! git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "skipped: $root is not a git checkout, so there is no clean state to compare with"
  exit 77
fi
mkdir -p "$here/.scratch"
have_packages=true
for marker in ephemeris/node_modules/ephemeris/package.json \
              lunar-javascript-1.7.7/node_modules/lunar-javascript/package.json \
              dili/node_modules/.dili-inputs-ok; do
  [[ -e "$here/.scratch/$marker" ]] || have_packages=false
done
if ! $have_packages && ! timeout 60 npm ping >/dev/null 2>&1; then
  echo "skipped: the npm registry cannot be reached and the pinned packages are not in scripts/.scratch"
  exit 77
fi

copy="$(mktemp -d)"
trap 'rm -rf "$copy"' EXIT
# The tracked files as they are now in the working tree, committed in a
# repository of their own so that git status tells what regenerating changed.
(cd "$root" && git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$copy")
ln -s "$here/.scratch" "$copy/scripts/.scratch"
git -C "$copy" init -q
git -C "$copy" add -A
git -C "$copy" -c user.name=check -c user.email=check@localhost commit -qm tree

if ! "$copy/scripts/regenerate_all.sh"; then
  echo "FAILED: a generator stopped with an error" >&2
  exit 1
fi
changes="$(git -C "$copy" status --porcelain)"
if [[ -n $changes ]]; then
  echo "FAILED: regenerating the tables changed files:" >&2
  echo "$changes" >&2
  git -C "$copy" diff --stat >&2
  exit 1
fi
echo "every generated table is exactly what its generator writes"
