#!/bin/sh
# The three live events over a simulated day: a saved game past every unlock level boots with the shipped remote
# records on its own UTC clock (from Monday 09:55, 240 s of UTC time per second of frame time, until 10:45 on
# Tuesday) and plays itself. The race, the quest and the journey each open their window and are joined; the race's
# and the quest's runs end with their day; no event turns faulty on the way.
# usage: events_day_run.sh TESSALOOP REMOTE_CONFIG SCRATCH_FOLDER
set -u
game="$1"
remote="$2"
scratch="$3"
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$scratch" && mkdir -p "$scratch" || fail "no scratch folder"
printf '%s' '{"Progression":"{\"CurrentLevel\":30,\"FirstTimeInitDone\":true,\"TutorialDone\":true}"}' \
    > "$scratch/settings.json"
out=$("$game" --headless --dev-tools --autoplay --seed 5 --remote-config "$remote" --utc 2026-03-02T09:55:00Z \
    --utc-rate 240 --frames 22350 --data-dir "$scratch" 2>&1)
rc=$?
[ $rc -eq 0 ] || fail "the run ended with exit code $rc: $(echo "$out" | tail -20)"
echo "$out" | grep -q "the UTC clock reads 2026-03-03T10:45" ||
    fail "the clock did not reach the next day: $(echo "$out" | grep 'UTC clock')"
if echo "$out" | grep -q "failed during"; then
    fail "an event failed: $(echo "$out" | grep 'failed during' | head -3)"
fi
for event in leaderboard_race streak_quest streak_journey; do
    echo "$out" | grep -q "$event:: status changed to: Joined" || fail "$event was never joined"
done
for event in leaderboard_race streak_quest; do
    echo "$out" | grep -q "$event:: status changed to: Expired" || fail "the run of $event never ended"
done
# The quest's next window opens after its run ended (a window that closes unjoined later goes back to None).
echo "$out" | grep "streak_quest:: status changed" | sed -n '/Expired/,$p' | grep -q "Waiting" ||
    fail "the quest did not wait for its next run: $(echo "$out" | grep 'streak_quest:: status' | tail -3)"
echo "events day run: the race, the quest and the journey joined; the race's and the quest's runs ended with the day"
