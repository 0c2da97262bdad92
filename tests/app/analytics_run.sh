#!/bin/sh
# A headless autoplay run from a fresh data folder: the SDK's analytics file holds a game started for every level the
# game loaded (its "[LevelLoadTimer]" lines), a game finished for each of them but the one still on the board, and a
# coin payout's item transaction for every won game.
# usage: analytics_run.sh TESSALOOP SCRATCH_FOLDER FRAMES
set -u
game="$1"
scratch="$2"
frames="$3"
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$scratch" && mkdir -p "$scratch" || fail "no scratch folder"
out=$("$game" --headless --autoplay --frames "$frames" --data-dir "$scratch/data" 2>&1)
rc=$?
[ $rc -eq 0 ] || fail "the run ended with exit code $rc: $(echo "$out" | tail -20)"
file="$scratch/data/analytics.jsonl"
[ -f "$file" ] || fail "no analytics file"
loaded=$(echo "$out" | grep -c "\[LevelLoadTimer\]")
started=$(grep -c '"kind":"game_started"' "$file")
finished=$(grep -c '"kind":"game_finished"' "$file")
won=$(grep '"kind":"game_finished"' "$file" | grep -c '"status":true')
lost=$(grep '"kind":"game_finished"' "$file" | grep -c '"status":false')
payouts=$(grep '"kind":"item_transaction"' "$file" | grep '"itemName":"coins"' | grep -c '"placement":"level_win"')
[ "$loaded" -ge 2 ] || fail "only $loaded level(s) played in $frames frames"
[ "$started" -eq "$loaded" ] || fail "$started game(s) started for $loaded level(s) loaded"
[ "$finished" -eq "$started" ] || [ "$finished" -eq $((started - 1)) ] ||
    fail "$finished game(s) finished for $started started"
[ $((won + lost)) -eq "$finished" ] || fail "$won won + $lost lost is not $finished finished"
# A win pays its coins just before its game is reported finished: the run may stop between the two.
[ "$payouts" -eq "$won" ] || { [ "$payouts" -eq $((won + 1)) ] && [ "$finished" -lt "$started" ]; } ||
    fail "$payouts coin payout(s) for $won won game(s)"
grep '"kind":"game_started"' "$file" | head -1 | grep -q '"level":"1"' || fail "the first level is not reported as 1"
echo "analytics run: $loaded levels loaded, $started started, $won won, $lost lost, $payouts coin payouts"
