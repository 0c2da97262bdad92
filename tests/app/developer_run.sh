#!/bin/sh
# The executable's developer options: --utc, --utc-rate, --remote-config and --no-live-operations are refused (exit code 2) without
# --dev-tools; with it, a scripted headless run from a saved game at level 20 boots into the main menu and its UTC
# clock moves by frames x 1/60 s x rate (3000 x 60 / 60 = 3000 s from 09:00:00).
# usage: developer_run.sh TESSALOOP SCRATCH_FOLDER
set -u
game="$1"
scratch="$2"
fail() { echo "FAIL: $*"; exit 1; }

for option in "--utc 2026-03-02T09:00:00Z" "--utc-rate 60" "--remote-config $0" "--no-live-operations"; do
    # shellcheck disable=SC2086
    out=$("$game" --headless --frames 1 $option 2>&1)
    rc=$?
    [ $rc -eq 2 ] || fail "'$option' without --dev-tools: exit code $rc, not 2"
    echo "$out" | grep -q "accepted only with --dev-tools" || fail "'$option' without --dev-tools: $out"
done

rm -rf "$scratch" && mkdir -p "$scratch" || fail "no scratch folder"

# The remote records come from the named file, read and checked as the shipped one is; an unreadable file stops.
out=$("$game" --headless --dev-tools --frames 1 --remote-config "$scratch/missing.json" 2>&1)
[ $? -eq 2 ] || fail "an unreadable --remote-config did not stop the start with exit code 2"
echo "$out" | grep -q "cannot be read" || fail "unreadable --remote-config: $out"
printf 'not json' > "$scratch/remote.json"
out=$("$game" --headless --dev-tools --frames 5 --remote-config "$scratch/remote.json" --data-dir "$scratch/remote" 2>&1)
[ $? -eq 0 ] || fail "a --remote-config that is not JSON ended the run"
echo "$out" | grep -q "RemoteConfig: the configuration document is not a JSON object" ||
    fail "the --remote-config file was not read: $(echo "$out" | grep -i remote)"

printf '%s' '{"Progression":"{\"CurrentLevel\":19,\"FirstTimeInitDone\":true,\"TutorialDone\":true}"}' \
    > "$scratch/settings.json"
out=$("$game" --headless --dev-tools --autoplay --utc 2026-03-02T09:00:00Z --utc-rate 60 --frames 3000 \
    --data-dir "$scratch" 2>&1)
rc=$?
[ $rc -eq 0 ] || fail "the scripted run ended with exit code $rc: $(echo "$out" | tail -20)"
echo "$out" | grep -q "\[Boot\] loading MainMenu" || fail "the run did not reach the main menu"
echo "$out" | grep -q "the UTC clock reads 2026-03-02T09:50:00\." ||
    fail "the clock did not move by 3000 s: $(echo "$out" | grep 'UTC clock')"
echo "developer run: options refused without --dev-tools; main menu reached; clock at 09:50:00"
