#!/bin/sh
# Builds the portable core natively under ThreadSanitizer (instead of ASan/UBSan) and runs the
# tests whose threads share data: the aggregate columns, the event registry, the update road,
# the update queue among stopping and finishing workers, the tree saved while updates run,
# the newspaper and filters over a parsing web column, the stress tests of the data under the
# named locks (docs/architecture.md), the marks made while merges link items to their copies,
# the item views following merge links while a column merges, and the calls a stopped request
# leaves behind.
# CI runs it from scripts/test.sh.
# Usage: scripts/tsan.sh [BUILD_DIR]
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="${1:-$ROOT/build/tsan}"
TESTS="AggregateColumnTest EventRegistryTest FeedColumnTest RssColumnTest UpdateQueueStressTest SharedDataStressTest ItemViewMergeLinksTest TreeSaveWhileUpdatingTest SaveWorkerTest NewspaperStressTest HttpStopTest"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGP_SANITIZE=OFF \
    -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_C_FLAGS=-fsanitize=thread \
    -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread >/dev/null
# shellcheck disable=SC2086
cmake --build "$BUILD" -j "${GP_JOBS:-4}" --target $TESTS
status=0
for t in $TESTS; do
    (cd "$BUILD" && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" TZ=UTC "./$t" \
        >"$t.tsan.log" 2>&1) && echo "tsan $t: clean" || { echo "tsan $t: FAILED"; tail -60 "$BUILD/$t.tsan.log"; status=1; }
done
exit "$status"
