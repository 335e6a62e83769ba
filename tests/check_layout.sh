#!/usr/bin/env bash
# The store's storage is private to src/core/table: nothing else includes
# a storage header, prefetches or asks the heap for room. Prints what
# breaks the rule and fails on it.
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root"
found=$(grep -rnE '#include "(storage/)?(RowBlocks|RowBlocksChanges|TextColumn|StoredTail|TextPrefetch|LargeAllocator|HeapRoom)\.h"|prefetchText|prefetchAddress|prefetchCell|HeapRoom::|LargeBlocks::' \
            src tools bench --include='*.cpp' --include='*.h' | grep -v '^src/core/table/' || true)
if [ -n "$found" ]; then
  echo "storage used outside src/core/table:"
  echo "$found"
  exit 1
fi
echo "storage stays inside src/core/table"
