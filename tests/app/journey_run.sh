#!/bin/sh
# The streak journey played by the autoplay: a saved game past every unlock level boots with the shipped remote
# records on its own UTC clock (from Monday 09:55, 120 s of UTC time per second of frame time, so the stage is won
# before the day's run ends) and plays itself.
# The journey's stages ask for two wins in a row (the shipped ones ask for three to five, more than the autoplay's
# bot wins in a row on this part of the track). The player joins and wins once; the next level's first try is given
# up through the developer tools' LOSE button, so the journey's lost pop-up shows and the stage starts again; the
# player then wins the stage's two levels, the autoplay plays its card game by tapping the first face-down card, the
# stage's reward is granted and the next stage opens; the analytics file holds the journey's events in that order.
# usage: journey_run.sh TESSALOOP REMOTE_CONFIG SCRATCH_FOLDER
set -u
game="$1"
remote="$2"
scratch="$3"
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$scratch" && mkdir -p "$scratch/data" || fail "no scratch folder"
printf '%s' '{"Progression":"{\"CurrentLevel\":34,\"FirstTimeInitDone\":true,\"TutorialDone\":true}"}' \
    > "$scratch/data/settings.json"
sed 's/\\"MilestonesCount\\":[0-9]*,/\\"MilestonesCount\\":2,/g' "$remote" > "$scratch/remote.json"
grep -q 'MilestonesCount\\":2,' "$scratch/remote.json" || fail "the journey's stages were not found to change"
out=$("$game" --headless --dev-tools --autoplay-lose-level 36 --seed 5 --log-level debug --remote-config "$scratch/remote.json" \
    --utc 2026-03-02T09:55:00Z --utc-rate 120 --frames 38000 --data-dir "$scratch/data" 2>&1)
rc=$?
[ $rc -eq 0 ] || fail "the run ended with exit code $rc: $(echo "$out" | tail -20)"
if echo "$out" | grep -q "failed during"; then
    fail "an event failed: $(echo "$out" | grep 'failed during' | head -3)"
fi
echo "$out" | grep -q "streak_journey:: status changed to: Joined" || fail "the journey was never joined"
file="$scratch/data/analytics.jsonl"
[ -f "$file" ] || fail "no analytics file"
# Each event with its stage and, for a milestone, the milestone reached in the stage ("m1").
journey=$(grep '"name":"lava_journey"' "$file" | grep -v 'impressions\|streakupdated' |
    sed 's/.*"name":"\(live_ops_milestonecompleted\)".*"milestone_level":\([0-9]*\).*"stage_number":\([0-9]*\).*/\1 \3 m\2/
         t
         s/.*"name":"\(live_ops_[a-z]*\)".*"stage_number":\([0-9]*\).*/\1 \2/
         t
         s/.*"name":"\(live_ops_[a-z]*\)".*/\1/')
levels=$(echo "$out" | grep -o "LevelLoadTimer\] [A-Z0-9]*\|Level Win\|Level Lose" | sed 's/LevelLoadTimer\] //' | tr '\n' ' ')
echo "$out" | grep -q "\[Autoplay\] level index 36 is given up through the LOSE button" ||
    fail "the level meant to be lost was not given up (levels: $levels)"
# The loss came after a win of the stage: the lost pop-up showed before the next level.
echo "$out" | sed -n '/level index 36 is given up/,/Level Started/p' | grep -q "taps streak_journey_Root/Lost" ||
    fail "the journey's lost pop-up did not show after the loss"
# Joined on stage 1 and won once; the loss sent the stage back, so its first milestone is reached again before the
# second; then the card game's reward for stage 1 and stage 2 opened.
echo "$journey" | tr '\n' ',' | grep -q "live_ops_eventjoined 1,live_ops_milestonecompleted 1 m1,live_ops_milestonecompleted 1 m1,live_ops_milestonecompleted 1 m2,live_ops_itemtransaction 1,live_ops_eventjoined 2," ||
    fail "the journey's first stage was not reset by the loss, then won, played and paid (levels: $levels): $(echo "$journey" | tr '\n' ',')"
echo "journey run: joined, a win, a loss that reset the stage and showed the lost pop-up, the first stage won, its card game played by the autoplay and paid, the second stage opened"
