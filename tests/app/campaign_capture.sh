#!/bin/sh
# The install campaign through the executable: a --campaign run from a prepared save (installed two days ago, so the
# interstitials' grace period is over) captures the campaign with its IAA segment and shows an interstitial after
# each win (an empty name is refused); a run with no campaign captures "organic" once and keeps it across a restart, whatever comes later.
# Usage: campaign_capture.sh <tessaloop executable>
set -eu
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
fail() { echo "campaign_capture: $*" >&2; exit 1; }
count() { grep -c "$1" "$2" || true; }

# An empty name is refused before anything starts.
rc=0
"$game" --headless --frames 1 --data-dir "$dir/empty" --campaign= >"$dir/empty.log" 2>&1 || rc=$?
[ "$rc" -eq 2 ] && grep -q 'needs a campaign name' "$dir/empty.log" || fail "an empty --campaign= was not refused (rc $rc)"

mkdir -p "$dir/iaa"
now=$(date +%s)
printf '{"GeneralSettings":"{\\"Version\\":1,\\"InstallDay\\":%d,\\"InstallHour\\":%d}","Progression":"{\\"FirstTimeInitDone\\":true,\\"FreeReviveUsed\\":true}"}' \
    $((now / 86400 - 2)) $((now / 3600 - 48)) >"$dir/iaa/settings.json"
"$game" --headless --frames 4800 --data-dir "$dir/iaa" --campaign=ROAS-IAA_test --dev-tools --autoplay >"$dir/iaa.log" 2>&1 ||
    fail "the IAA run failed: $(tail -5 "$dir/iaa.log")"
captured=$(grep '"name":"campaign_captured"' "$dir/iaa/analytics.jsonl" || true)
[ "$(echo "$captured" | grep -c .)" -eq 1 ] || fail "expected one campaign_captured event, got: $captured"
echo "$captured" | grep -q '"campaign":"ROAS-IAA_test","segment":"IAA"' || fail "wrong capture: $captured"
wins=$(count 'LevelLoadTimer' "$dir/iaa.log")
shown=$(sed -n 's/.*"sdk_shown_fs_count":\([0-9]*\).*/\1/p' "$dir/iaa/settings.json")
[ "$wins" -ge 3 ] || fail "the bot won fewer than two levels"
[ "${shown:-0}" -eq $((wins - 1)) ] || fail "expected an interstitial after each of $((wins - 1)) wins, saw ${shown:-0}"

"$game" --headless --frames 60 --data-dir "$dir/organic" >"$dir/organic1.log" 2>&1 || fail "the organic run failed"
"$game" --headless --frames 60 --data-dir "$dir/organic" --campaign=ROAS-IAP_late --log-level debug >"$dir/organic2.log" 2>&1 ||
    fail "the restart failed"
captured=$(grep '"name":"campaign_captured"' "$dir/organic/analytics.jsonl" || true)
[ "$(echo "$captured" | grep -c .)" -eq 1 ] || fail "organic: expected one capture over two runs, got: $captured"
echo "$captured" | grep -q '"campaign":"organic","segment":"Blended"' || fail "organic: wrong capture: $captured"
grep -q '"Campaign":"organic","IsCaptured":true' "$dir/organic/CampaignAttributionData.sav" ||
    fail "organic: the capture was not kept: $(cat "$dir/organic/CampaignAttributionData.sav")"
grep -q 'Campaign already captured: organic' "$dir/organic2.log" || fail "organic: the restart did not load the capture"
echo "campaign_capture: ok ($((wins - 1)) wins, $shown interstitials)"
