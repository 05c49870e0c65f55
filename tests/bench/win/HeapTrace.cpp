// Linked into GlimmerpostHeapTrace.exe (the program with a heap report, for the memory soak of
// scripts/soak-memory.sh; never shipped). Every minute it appends to the file named by
// GP_HEAP_TRACE_FILE:
// - per caller, the blocks of 4 KB and more that the C++ allocator handed out in that minute
//   and how many of them are still held, with the program addresses found on the allocating
//   stack (a crude walk without frame pointers; name them with addr2line);
// - as its last line, a walk of the C runtime heap (the heap malloc uses) and of the process
//   heap: committed bytes, bytes in use, free bytes and free blocks of 4 KB and more.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Only blocks of at least this many bytes are recorded per caller; smaller ones go straight to
// malloc and free without a site.
constexpr std::size_t kLarge = 4096;
// How many program addresses identify a site; Callers fills unused ones with zeros, and the report
// prints all eight.
constexpr int kDepth = 8;
// Capacity of the open-addressed site table that FindSite probes linearly; all sites share one
// table for the whole run.
constexpr int kSites = 4096;
// Capacity of the table of held blocks, indexed by Slot and probed linearly; a slot is free when
// its block is null.
constexpr int kLive = 1 << 16;

struct Site {
    std::uintptr_t pcs[kDepth];
    // Reporter zeroes count and bytes after each line it prints, while live and liveBytes follow
    // Track and Untrack for the whole run.
    unsigned count; // blocks allocated since the last report
    unsigned long long bytes;
    unsigned live; // blocks held now
    unsigned long long liveBytes;
};

struct LiveBlock {
    void* block;
    std::size_t size;
    int site;
};

SRWLOCK g_lock = SRWLOCK_INIT;
Site g_sites[kSites];
int g_siteCount = 0;
LiveBlock g_live[kLive];
// Bounds of the image's .text section, filled on the first large allocation and used by Callers to
// tell program addresses from other stack words.
std::uintptr_t g_textStart = 0, g_textEnd = 0;

// Reads the section table of the running image's PE headers. If more than one section name begins
// with ".text", the last one wins.
void FindCodeRange() {
    auto* base = reinterpret_cast<unsigned char*>(::GetModuleHandleA(nullptr));
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (int i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        if (std::memcmp(section->Name, ".text", 5) == 0) {
            g_textStart = reinterpret_cast<std::uintptr_t>(base) + section->VirtualAddress;
            g_textEnd = g_textStart + section->Misc.VirtualSize;
        }
    }
}

// The program addresses on the stack above this frame: return addresses of the callers, with
// now and then a stale one. Gathered here first: the caller's array lies on the scanned stack.
__attribute__((noinline)) void Callers(std::uintptr_t* pcs) {
    std::uintptr_t found[kDepth] = {};
    auto* sp = static_cast<std::uintptr_t*>(__builtin_frame_address(0));
    std::uintptr_t base; // the thread's stack base, from its information block
    __asm__("movl %%fs:4, %0" : "=r"(base));
    auto* top = reinterpret_cast<std::uintptr_t*>(base);
    int n = 0;
    // Words 0 and 1 above the frame address are this frame's saved frame pointer and its return
    // address into Track, so the scan starts at 2; it stops after 200 words, at the stack base, or
    // at kDepth addresses, and skips a value equal to the one just kept.
    for (int i = 2; i < 200 && sp + i < top && n < kDepth; ++i) {
        const std::uintptr_t v = sp[i];
        if (v >= g_textStart && v < g_textEnd && (n == 0 || found[n - 1] != v))
            found[n++] = v;
    }
    std::memcpy(pcs, found, sizeof found);
}

// Hashes the eight addresses as h = h * 31 + pc and probes linearly from h % kSites, taking the
// first slot that matches or is unused. When every slot is taken and none matches, the block is
// counted under slot 0.
int FindSite(const std::uintptr_t* pcs) {
    unsigned h = 0;
    for (int i = 0; i < kDepth; ++i)
        h = h * 31 + static_cast<unsigned>(pcs[i]);
    for (int probe = 0; probe < kSites; ++probe) {
        const int i = static_cast<int>((h + probe) % kSites);
        // An unused slot is all zeros; a slot whose counts the report has zeroed and whose blocks
        // are all freed still counts as used because its pcs stay set.
        if (g_sites[i].count == 0 && g_sites[i].live == 0 && g_sites[i].pcs[0] == 0 &&
            g_sites[i].bytes == 0) {
            std::memcpy(g_sites[i].pcs, pcs, sizeof g_sites[i].pcs);
            // A stack with no program addresses is stored as 1 in place of 0, so its slot keeps
            // looking used; the test below sends every such stack back to that slot.
            if (pcs[0] == 0)
                g_sites[i].pcs[0] = 1;
            ++g_siteCount;
            return i;
        }
        if (std::memcmp(g_sites[i].pcs, pcs, sizeof g_sites[i].pcs) == 0 ||
            (pcs[0] == 0 && g_sites[i].pcs[0] == 1))
            return i;
    }
    return 0;
}

// The low four bits of the address are dropped before the multiplicative hash, and the product
// wraps in 32 bits before the modulo.
unsigned Slot(void* block) {
    return static_cast<unsigned>((reinterpret_cast<std::uintptr_t>(block) >> 4) * 2654435761u) %
           kLive;
}

// Called outside the lock up to the stack walk, so only the table updates are serialized.
void Track(void* block, std::size_t size) {
    if (g_textStart == 0)
        FindCodeRange();
    std::uintptr_t pcs[kDepth];
    Callers(pcs);
    ::AcquireSRWLockExclusive(&g_lock);
    const int site = FindSite(pcs);
    Site& s = g_sites[site];
    ++s.count;
    s.bytes += size;
    ++s.live;
    s.liveBytes += size;
    // Linear probe from the block's home slot to the first free slot.
    for (unsigned probe = 0, i = Slot(block); probe < kLive; ++probe, i = (i + 1) % kLive) {
        if (!g_live[i].block) {
            g_live[i] = {block, size, site};
            break;
        }
    }
    ::ReleaseSRWLockExclusive(&g_lock);
}

void Untrack(void* block) {
    ::AcquireSRWLockExclusive(&g_lock);
    // An empty slot ends the chain, so a block that was never tracked (every block under kLarge,
    // since Release calls this for all of them) returns after a short probe.
    for (unsigned probe = 0, i = Slot(block); probe < kLive; ++probe, i = (i + 1) % kLive) {
        if (!g_live[i].block)
            break;
        if (g_live[i].block == block) {
            Site& s = g_sites[g_live[i].site];
            --s.live;
            s.liveBytes -= g_live[i].size;
            // Backward-shift deletion keeps the probe chains whole.
            unsigned hole = i;
            for (unsigned j = (i + 1) % kLive; g_live[j].block; j = (j + 1) % kLive) {
                const unsigned want = Slot(g_live[j].block);
                // An entry at j may stay put when its home slot lies cyclically in (hole, j],
                // since probing from there reaches j without crossing the hole. Example: hole 5, j
                // 6, home 5 means not between, so it moves to 5. With wrap, hole 65535 and j 0:
                // home 0 stays, home 65535 moves.
                const bool between =
                    hole <= j ? (want > hole && want <= j) : (want > hole || want <= j);
                if (!between) {
                    g_live[hole] = g_live[j];
                    hole = j;
                }
            }
            // The last vacated slot becomes the new end of the chain.
            g_live[hole] = {nullptr, 0, 0};
            break;
        }
    }
    ::ReleaseSRWLockExclusive(&g_lock);
}

void* Allocate(std::size_t size) {
    // A zero-byte request gets one byte so each call returns a distinct non-null pointer; a malloc
    // failure becomes std::bad_alloc as operator new requires.
    void* block = std::malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    if (size >= kLarge)
        Track(block, size);
    return block;
}

void Release(void* block) {
    if (!block)
        return;
    Untrack(block);
    std::free(block);
}

struct HeapFigures {
    unsigned long long committed = 0, busy = 0, free = 0, freeLarge = 0, largest = 0;
    unsigned busyBlocks = 0, freeLargeBlocks = 0;
};

// Returns all-zero figures when the handle is null or the heap cannot be locked. The heap stays
// locked for the whole walk so the figures describe one state.
HeapFigures Walk(HANDLE heap) {
    HeapFigures f;
    if (!heap || !::HeapLock(heap))
        return f;
    PROCESS_HEAP_ENTRY entry = {};
    while (::HeapWalk(heap, &entry)) {
        // Region entries give the committed size, uncommitted ranges are counted nowhere, busy
        // entries are blocks in use, and any other entry is a free block.
        if (entry.wFlags & PROCESS_HEAP_REGION) {
            f.committed += entry.Region.dwCommittedSize;
        } else if (entry.wFlags & PROCESS_HEAP_UNCOMMITTED_RANGE) {
        } else if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) {
            f.busy += entry.cbData;
            ++f.busyBlocks;
        } else {
            f.free += entry.cbData;
            if (entry.cbData >= kLarge) {
                f.freeLarge += entry.cbData;
                ++f.freeLargeBlocks;
            }
            if (entry.cbData > f.largest)
                f.largest = entry.cbData;
        }
    }
    ::HeapUnlock(heap);
    return f;
}

// Looks up _get_heap_handle in msvcrt.dll at run time and returns null when the function is not
// found.
HANDLE CrtHeap() {
    using GetHeap = intptr_t(__cdecl*)();
    auto get = reinterpret_cast<GetHeap>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleA("msvcrt.dll"), "_get_heap_handle")));
    return get ? reinterpret_cast<HANDLE>(get()) : nullptr;
}

double Mb(unsigned long long bytes) {
    return static_cast<double>(bytes) / 1048576.0;
}

DWORD WINAPI Reporter(void*) {
    char path[MAX_PATH];
    if (!::GetEnvironmentVariableA("GP_HEAP_TRACE_FILE", path, MAX_PATH))
        return 0;
    // The minute counter advances even when the file cannot be opened, so the numbers in the file
    // track elapsed minutes rather than written reports.
    for (int minute = 1;; ++minute) {
        ::Sleep(60000);
        FILE* out = std::fopen(path, "a");
        if (!out)
            continue;
        std::fprintf(out, "=== minute %d: blocks of 4 KB and more by caller (this minute / held)\n",
                     minute);
        ::AcquireSRWLockExclusive(&g_lock);
        for (int i = 0; i < kSites; ++i) {
            Site& s = g_sites[i];
            // Sites with no allocations this minute and no held blocks are left out of the report.
            if (s.count == 0 && s.live == 0)
                continue;
            std::fprintf(out, "%6u %9.2f MB / %5u %8.2f MB  ", s.count, Mb(s.bytes), s.live,
                         Mb(s.liveBytes));
            for (int d = 0; d < kDepth; ++d)
                std::fprintf(out, " %08lx", static_cast<unsigned long>(s.pcs[d]));
            std::fputc('\n', out);
            s.count = 0;
            s.bytes = 0;
        }
        ::ReleaseSRWLockExclusive(&g_lock);
        // The report shows 99 when the query does not fill in the heap mode.
        ULONG mode = 99;
        ::HeapQueryInformation(CrtHeap(), HeapCompatibilityInformation, &mode, sizeof mode,
                               nullptr);
        const HeapFigures crt = Walk(CrtHeap());
        const HeapFigures process = Walk(::GetProcessHeap());
        std::fprintf(
            out,
            "crt (mode %lu) committed %.1f used %.1f (%u blocks) free %.1f (%.1f in %u blocks >= 4 "
            "KB, largest %.0f KB) | process committed %.1f used %.1f free %.1f\n",
            static_cast<unsigned long>(mode), Mb(crt.committed), Mb(crt.busy), crt.busyBlocks,
            Mb(crt.free), Mb(crt.freeLarge), crt.freeLargeBlocks,
            static_cast<double>(crt.largest) / 1024, Mb(process.committed), Mb(process.busy),
            Mb(process.free));
        std::fclose(out);
    }
}

// GP_HEAP_LFH=1 asks for the low-fragmentation mode of the C runtime heap, to compare.
struct StartReporter {
    // Runs as a static constructor before main. The thread handle is closed at once, and the
    // reporter thread keeps running on its own.
    StartReporter() {
        char lfh[8];
        if (::GetEnvironmentVariableA("GP_HEAP_LFH", lfh, sizeof lfh) && lfh[0] == '1') {
            ULONG mode = 2;
            ::HeapSetInformation(CrtHeap(), HeapCompatibilityInformation, &mode, sizeof mode);
        }
        ::CloseHandle(::CreateThread(nullptr, 0, &Reporter, nullptr, 0, nullptr));
    }
} g_startReporter;

} // namespace

// All four allocating forms go through Allocate, so only blocks taken with new are tracked; memory
// taken with malloc is only visible in the heap walk.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// The nothrow forms turn the bad_alloc that Allocate throws into a null return.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
// The sized forms ignore the size; Untrack finds the recorded size in the table.
void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}
