#!/bin/sh
# The streak journey played by the autoplay: a saved game past every unlock level boots with the shipped remote
# records on its own UTC clock (from Monday 09:55, 240 s of UTC time per second of frame time) and plays itself.
# The journey's stages ask for two wins in a row (the shipped ones ask for three to five, more than the autoplay's
# bot wins in a row on this part of the track). The player joins, wins the first stage, the autoplay plays its card
# game by tapping the first face-down card, the stage's reward is granted and the next stage opens; the analytics
# file holds the journey's events in that order.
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
out=$("$game" --headless --dev-tools --autoplay --seed 5 --remote-config "$scratch/remote.json" \
    --utc 2026-03-02T09:55:00Z --utc-rate 240 --frames 22350 --data-dir "$scratch/data" 2>&1)
rc=$?
[ $rc -eq 0 ] || fail "the run ended with exit code $rc: $(echo "$out" | tail -20)"
if echo "$out" | grep -q "failed during"; then
    fail "an event failed: $(echo "$out" | grep 'failed during' | head -3)"
fi
echo "$out" | grep -q "streak_journey:: status changed to: Joined" || fail "the journey was never joined"
file="$scratch/data/analytics.jsonl"
[ -f "$file" ] || fail "no analytics file"
journey=$(grep '"name":"lava_journey"' "$file" |
    sed 's/.*"name":"\(live_ops_[a-z]*\)".*"stage_number":\([0-9]*\).*/\1 \2/; s/.*"name":"\(live_ops_[a-z]*\)".*/\1/' |
    grep -v 'impressions\|streakupdated')
levels=$(echo "$out" | grep -o "LevelLoadTimer\] [A-Z0-9]*\|Level Win\|Level Lose" | sed 's/LevelLoadTimer\] //' | tr '\n' ' ')
# Joined on stage 1, its two wins, the card game's reward for stage 1, then stage 2 opened.
echo "$journey" | tr '\n' ',' | grep -q "live_ops_eventjoined 1,\(live_ops_milestonecompleted 1,\)*live_ops_milestonecompleted 1,live_ops_itemtransaction 1,live_ops_eventjoined 2," ||
    fail "the journey's first stage was not won, played and paid (levels: $levels): $(echo "$journey" | tr '\n' ',')"
echo "journey run: joined, the first stage won, its card game played by the autoplay and paid, the second stage opened"
