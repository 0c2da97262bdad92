#!/bin/sh
# The three live events over a simulated day: a saved game past every unlock level boots with the shipped remote
# records on its own UTC clock (from Monday 09:55, 240 s of UTC time per second of frame time, until 10:45 on
# Tuesday) and plays itself. The race, the quest and the journey each open their window and are joined; the race's
# run ends with its day; no event turns faulty on the way. The quest's record asks for two wins in a row (the
# shipped one asks for seven, more than the autoplay's bot wins in a row on this part of the track): its run passes
# both milestones, is won and pays its pot, and its next run opens in the same window.
# usage: events_day_run.sh TESSALOOP REMOTE_CONFIG SCRATCH_FOLDER
set -u
game="$1"
remote="$2"
scratch="$3"
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$scratch" && mkdir -p "$scratch/data" || fail "no scratch folder"
printf '%s' '{"Progression":"{\"CurrentLevel\":34,\"FirstTimeInitDone\":true,\"TutorialDone\":true}"}' \
    > "$scratch/data/settings.json"
sed 's/\\"TotalMilestones\\":[0-9]*,/\\"TotalMilestones\\":2,/
     s/\\"MinWin\\":\[[0-9,]*\],\\"MaxWin\\":\[[0-9,]*\]/\\"MinWin\\":[70,40],\\"MaxWin\\":[95,70]/' "$remote" \
    > "$scratch/remote.json"
grep -q 'TotalMilestones\\":2,.*MinWin\\":\[70,40\],\\"MaxWin\\":\[95,70\]' "$scratch/remote.json" ||
    fail "the quest's record was not found to change"
out=$("$game" --headless --dev-tools --autoplay --seed 5 --remote-config "$scratch/remote.json" \
    --utc 2026-03-02T09:55:00Z --utc-rate 240 --frames 22350 --data-dir "$scratch/data" 2>&1)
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
# The quest's run in the analytics: joined, both milestones in order, completed, then the pot paid.
file="$scratch/data/analytics.jsonl"
[ -f "$file" ] || fail "no analytics file"
quest=$(grep '"name":"lava_quest"' "$file" | sed 's/.*"name":"\(live_ops_[a-z]*\)".*"milestone_level":\([0-9]*\).*/\1 \2/
    s/.*"name":"\(live_ops_[a-z]*\)".*/\1/' | grep -v impressions)
levels=$(echo "$out" | grep -o "LevelLoadTimer\] [A-Z0-9]*\|Level Win\|Level Lose" | sed 's/LevelLoadTimer\] //' | tr '\n' ' ')
expected="live_ops_eventjoined
live_ops_milestonecompleted 1
live_ops_streakupdated
live_ops_milestonecompleted 2
live_ops_streakupdated
live_ops_eventcompleted
live_ops_itemtransaction 2"
[ "$(echo "$quest" | head -7)" = "$expected" ] ||
    fail "the quest's run did not pass both milestones and pay (levels: $levels): $(echo "$quest" | tr '\n' ',')"
# Its next run opens in the same window once the won one is settled.
echo "$out" | grep "streak_quest:: status changed" | sed -n '/Expired/,$p' | grep -q "Waiting" ||
    fail "the quest did not wait for its next run: $(echo "$out" | grep 'streak_quest:: status' | tail -3)"
echo "events day run: the race, the quest and the journey joined; the quest won its run through both milestones and paid; the race's run ended with the day"
