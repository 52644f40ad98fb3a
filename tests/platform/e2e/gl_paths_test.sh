#!/usr/bin/env bash
# End to end under Xvfb on Mesa's software renderer, made to look like the
# drivers real machines have: each case draws the probe's picture in the
# context the window gets there and compares it with the picture of the
# renderer's own OpenGL 3.3 core context, in the same X server. Where the clip
# origin stays at the lower left the program turns y over itself, and a pixel
# centre lying exactly on a quad's top or bottom edge may then fall to the
# other quad (the edge rule is in window coordinates): those cases may be at
# most 1 level off in at most 0.1% of the pixels, the others not at all. The
# refusals run atomweave itself.
# Usage: gl_paths_test.sh PROBE PICTURE-DIFFERENCE ATOMWEAVE CASE
set -uo pipefail
probe=$1
difference=$2
program=$3
source "$(dirname "$0")/../../support/e2e_helpers.sh"
CASE=$4

readonly EXACT=exact NEAR=near
readonly SIXTEEN_BIT_SCREEN=(xvfb-run -a -s "-screen 0 1280x1024x16 -extension Composite -noreset")
readonly NEEDED="it needs OpenGL 3.0 or OpenGL ES 3.0 with framebuffer objects"

# Runs the probe under the command given after the picture $1 it saves and the
# pattern $2 its context's version must match.
draw() {
  local picture=$1 context=$2
  shift 2
  timeout -s KILL 60 "$@" "$probe" "$picture" </dev/null >"$SCRATCH/out" 2>"$SCRATCH/err" ||
    fail "the probe ended with status $?: $(cat "$SCRATCH/err")"
  [[ ! -s $SCRATCH/err ]] || fail "standard error: $(cat "$SCRATCH/err")"
  grep -qE "^context: $context" "$SCRATCH/out" || fail "not the context expected ($context): $(cat "$SCRATCH/out")"
}

# The picture in the context made by the command given after the context's
# pattern $1 and the match $2, against the 3.3 core picture.
expect_path() {
  local context=$1 match=$2 facts differing largest
  shift 2
  draw "$SCRATCH/reference.png" '4\.[5-9] \(Core Profile\)' env
  draw "$SCRATCH/path.png" "$context" "$@"
  facts=$("$difference" "$SCRATCH/reference.png" "$SCRATCH/path.png") || fail "$facts"
  differing=$(sed -n 's/^differing pixels: //p' <<<"$facts")
  largest=$(sed -n 's/^largest difference: //p' <<<"$facts")
  if [[ $match == "$EXACT" ]]; then
    cmp -s "$SCRATCH/reference.png" "$SCRATCH/path.png" || fail "the picture differs: $(tr '\n' ';' <<<"$facts")"
  else
    ((largest <= 1 && differing * 1000 <= 512 * 512)) || fail "the picture is too far off: $(tr '\n' ';' <<<"$facts")"
  fi
}

# atomweave under the environment given: refused before any frame, status 255,
# with a message naming what it needs and the texts given after --.
expect_refusal() {
  local assignments=() text status=0
  while [[ $1 != -- ]]; do assignments+=("$1"); shift; done
  shift
  env "${assignments[@]}" timeout -s KILL 60 "$program" </dev/null >"$SCRATCH/out" 2>"$SCRATCH/err" || status=$?
  ((status == 255)) || fail "exit status $status, expected 255: $(cat "$SCRATCH/err")"
  for text in "$NEEDED" "$@"; do
    grep -qF -- "$text" "$SCRATCH/err" || fail "standard error does not name '$text': $(cat "$SCRATCH/err")"
  done
  [[ $(wc -l <"$SCRATCH/err") -eq 1 ]] || fail "more than the program's message: $(cat "$SCRATCH/err")"
}

case "$CASE" in
  gl-3.0) expect_path '3\.0 ' "$EXACT" env MESA_GL_VERSION_OVERRIDE=3.0 ;;
  gl-3.1) expect_path '3\.1 ' "$EXACT" env MESA_GL_VERSION_OVERRIDE=3.1 ;;
  gl-3.2) expect_path '3\.2 ' "$EXACT" env MESA_GL_VERSION_OVERRIDE=3.2 ;;
  gl-3.2-forward-compatible) expect_path '3\.2 \(Core Profile\)' "$EXACT" env MESA_GL_VERSION_OVERRIDE=3.2FC ;;
  gl-3.0-without-clip-control-or-fences)
    expect_path '3\.0 ' "$NEAR" env MESA_GL_VERSION_OVERRIDE=3.0 MESA_EXTENSION_OVERRIDE="-GL_ARB_clip_control -GL_ARB_sync" ;;
  gl-4.4-without-clip-control)
    expect_path '4\.4 ' "$NEAR" env MESA_GL_VERSION_OVERRIDE=4.4 MESA_EXTENSION_OVERRIDE=-GL_ARB_clip_control ;;
  gl-4.5-clip-control-failing)
    # Mesa then lists glClipControl, in OpenGL 4.5, but refuses it.
    expect_path '4\.5 ' "$NEAR" env MESA_GL_VERSION_OVERRIDE=4.5 MESA_EXTENSION_OVERRIDE=-GL_ARB_clip_control ;;
  gles-3.0) expect_path 'OpenGL ES 3\.' "$NEAR" env MESA_GL_VERSION_OVERRIDE=2.1 ;;
  gles-3.0-without-bgra-storage)
    expect_path 'OpenGL ES 3\.' "$NEAR" env MESA_GL_VERSION_OVERRIDE=2.1 \
      MESA_EXTENSION_OVERRIDE=-GL_EXT_texture_format_BGRA8888 ;;
  screen-16-bit) expect_path '4\.[5-9] \(Core Profile\)' "$EXACT" "${SIXTEEN_BIT_SCREEN[@]}" ;;
  below-every-path)
    expect_refusal MESA_GL_VERSION_OVERRIDE=2.1 MESA_GLES_VERSION_OVERRIDE=2.0 -- "offers only OpenGL 2.1" \
      "OpenGL 3.3 core: " "OpenGL 3.1: " "OpenGL 3.0: " "OpenGL ES 3.0: " ;;
  x-error)
    # Indirect rendering, which this X server refuses with an X error; and no OpenGL ES 3.0 through EGL either.
    expect_refusal LIBGL_ALWAYS_INDIRECT=1 MESA_GLES_VERSION_OVERRIDE=2.0 -- "the X server refused: BadValue" ;;
  *)
    echo "unknown case $CASE" >&2
    exit 2
    ;;
esac
echo "case $CASE: ok"
