# Sourced by the test scripts: `stage NAME` starts a stage and prints how long the previous one
# took; `stage_end` closes the last one. Durations go to stdout so CI logs show where time goes.
stage_name=""
stage_start=0
stage_end() {
  if [ -n "$stage_name" ]; then
    echo "-- $stage_name took $(( $(date +%s) - stage_start )) s"
  fi
  stage_name=""
}
stage() {
  stage_end
  stage_name=$1
  stage_start=$(date +%s)
  echo "== $1"
}
