#!/bin/sh
# The leaderboard race over simulated days: a scripted headless run from a saved game at the race's unlock level, its
# UTC clock fast (700 s a second) so a run passes in a few levels, and the race's remote record paying 10 tokens a
# win. The player joins with the first win, wins on (a streak), the milestones are claimed, the run expires and is
# settled from the main window; the analytics file holds the race's events under "streak_tournament". A restart on
# the same data keeps the run, counting the level left unfinished as a loss.
# usage: race_run.sh TESSALOOP SOURCE_DIR SCRATCH_FOLDER
set -u
game="$1"
source="$2"
scratch="$3"
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$scratch" && mkdir -p "$scratch/data" || fail "no scratch folder"
printf '%s' '{"Progression":"{\"CurrentLevel\":17,\"FirstTimeInitDone\":true,\"TutorialDone\":true}"}' \
    > "$scratch/data/settings.json"
sed 's/\\"BaseCurrencyPerLevel\\":1,/\\"BaseCurrencyPerLevel\\":10,/' "$source/assets/sdk/remote_config.json" \
    > "$scratch/remote.json"
grep -q 'BaseCurrencyPerLevel\\":10,' "$scratch/remote.json" || fail "the race's record was not found to change"
out=$("$game" --headless --dev-tools --autoplay --remote-config "$scratch/remote.json" --utc 2026-03-02T10:00:30Z \
    --utc-rate 700 --frames 12000 --seed 3 --data-dir "$scratch/data" 2>&1)
rc=$?
[ $rc -eq 0 ] || fail "the run ended with exit code $rc: $(echo "$out" | tail -20)"
file="$scratch/data/analytics.jsonl"
[ -f "$file" ] || fail "no analytics file"
race=$(grep '"name":"streak_tournament"' "$file" | grep -o '"name":"live_ops_[a-z]*"' | sed 's/"name":"//; s/"//')
first() { echo "$race" | grep -n "^$1\$" | head -1 | cut -d: -f1; }
joined=$(first live_ops_eventjoined)
streak=$(first live_ops_streakupdated)
milestone=$(first live_ops_milestonecompleted)
completed=$(first live_ops_eventcompleted)
[ -n "$joined" ] || fail "no live_ops_eventjoined: $race"
[ -n "$streak" ] && [ "$streak" -gt "$joined" ] || fail "no live_ops_streakupdated after joining: $race"
[ -n "$milestone" ] && [ "$milestone" -gt "$joined" ] || fail "no live_ops_milestonecompleted after joining: $race"
[ -n "$completed" ] && [ "$completed" -gt "$milestone" ] || fail "no live_ops_eventcompleted after a milestone: $race"
grep '"name":"live_ops_itemtransaction"' "$file" | grep -q '"name":"streak_tournament"' ||
    fail "no reward reported for the race"
echo "$out" | grep -q "leaderboard_race:: status changed to: Expired" || fail "the run never expired"

# The restart at the clock where the run stopped: the same run, its tokens and participations as saved.
clock=$(echo "$out" | grep -o "the UTC clock reads [0-9T:-]*" | sed 's/the UTC clock reads //')
[ -n "$clock" ] || fail "the run did not tell its clock"
state="$scratch/data/LeaderboardRaceState.sav"
field() { grep -o "\"$1\":[^,]*" "$2"; }
cp "$state" "$scratch/before.sav"
"$game" --headless --dev-tools --remote-config "$scratch/remote.json" --utc "${clock}Z" --utc-rate 0 --frames 30 \
    --data-dir "$scratch/data" > /dev/null 2>&1 || fail "the restart failed"
for name in Status ParticipationCount TotalTokens TotalProcessedTokens HasSeenInfoWindow CurrentRunStartDateTicks; do
    [ "$(field $name "$scratch/before.sav")" = "$(field $name "$state")" ] ||
        fail "$name after the restart: $(field $name "$state"), saved $(field $name "$scratch/before.sav")"
done
count=$(echo "$race" | grep -c live_ops_eventcompleted)
echo "race run: joined, streak, milestone and completed in order ($count run(s) settled); the restart keeps the run"
