// The process's `operator new` and `operator delete`: small blocks (up to 1 KB, in steps of 16)
// are kept when they are freed and handed out again, so a scene that builds and tears down a few
// thousand objects, components, names and lists costs a list push and pop for each instead of a
// trip through the general heap. Larger blocks go straight to the heap.
//
// Every block carries a 16-byte header with its size class, so a block may be freed on any thread
// (it joins that thread's lists). Each thread keeps at most kMostKept blocks of a class; beyond that
// they go back to the heap, and a thread that ends gives all it kept back. Sanitizer builds use the
// standard heap, so a use after free is still caught.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define LUDO_ENGINE_SMALL_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define LUDO_ENGINE_SMALL_BLOCKS 0
#endif
#endif
#ifndef LUDO_ENGINE_SMALL_BLOCKS
#define LUDO_ENGINE_SMALL_BLOCKS 1
#endif

#if LUDO_ENGINE_SMALL_BLOCKS

namespace {

constexpr size_t kHeader = 16; // keeps the block on the 16-byte grid the heap gives
constexpr size_t kGrain = 16, kLargestKept = 1024, kClasses = kLargestKept / kGrain + 1;
constexpr uint32_t kFromHeap = 0xFFFFFFFFu;
constexpr uint32_t kMostKept = 4096;

struct FreeBlock {
    FreeBlock* next;
};

struct BlockCache {
    FreeBlock* head[kClasses];
    uint32_t kept[kClasses];
};

thread_local constinit BlockCache t_blocks{};
// Set while a thread ends: from then on its frees go straight to the heap.
thread_local constinit bool t_ending = false;

// The blocks a thread keeps go back to the heap when it ends. Threads that come and go (a document
// read on helpers, a one-off loader) would otherwise leave their lists behind each time.
struct KeptBlocksReturn {
    constexpr KeptBlocksReturn() = default;
    ~KeptBlocksReturn() {
        t_ending = true;
        for (size_t cls = 1; cls < kClasses; ++cls) {
            FreeBlock* b = t_blocks.head[cls];
            while (b) {
                FreeBlock* next = b->next;
                std::free(reinterpret_cast<unsigned char*>(b) - kHeader);
                b = next;
            }
            t_blocks.head[cls] = nullptr;
            t_blocks.kept[cls] = 0;
        }
    }
    bool armed = false;
};
thread_local KeptBlocksReturn t_return;

// The first block a thread keeps arms its return at the thread's end.
[[gnu::noinline]] void ArmReturn() noexcept {
    t_return.armed = true;
}

// Heap memory the way `operator new` promises it: the new-handler is asked until it gives up.
[[gnu::noinline]] void* HeapBytes(size_t bytes, bool mayThrow) {
    for (;;) {
        if (void* p = std::malloc(bytes)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) {
            if (mayThrow) throw std::bad_alloc();
            return nullptr;
        }
        handler();
    }
}

[[gnu::noinline]] void* NewBlock(size_t size, bool mayThrow) {
    size_t cls = (size + kGrain - 1) / kGrain;
    uint32_t tag = kFromHeap;
    size_t bytes;
    if (size <= kLargestKept) {
        if (cls == 0) cls = 1;
        tag = uint32_t(cls);
        bytes = kHeader + cls * kGrain;
    } else {
        if (size > SIZE_MAX - kHeader) {
            if (mayThrow) throw std::bad_alloc();
            return nullptr;
        }
        bytes = kHeader + size;
    }
    auto* raw = static_cast<unsigned char*>(HeapBytes(bytes, mayThrow));
    if (!raw) return nullptr;
    *reinterpret_cast<uint32_t*>(raw) = tag;
    return raw + kHeader;
}

inline void* Take(size_t size, bool mayThrow) {
    const size_t cls = (size + kGrain - 1) / kGrain;
    if (cls - 1 < kClasses - 1) { // 1 ... kClasses - 1
        BlockCache& cache = t_blocks;
        if (FreeBlock* b = cache.head[cls]) [[likely]] {
            cache.head[cls] = b->next;
            --cache.kept[cls];
            return b;
        }
    }
    return NewBlock(size, mayThrow);
}

inline void Give(void* p) noexcept {
    if (!p) return;
    auto* raw = static_cast<unsigned char*>(p) - kHeader;
    const uint32_t cls = *reinterpret_cast<const uint32_t*>(raw);
    if (cls != kFromHeap) {
        BlockCache& cache = t_blocks;
        if (cache.kept[cls] < kMostKept && !t_ending) [[likely]] {
            if (!cache.kept[cls]) [[unlikely]] {
                if (!t_return.armed) ArmReturn();
            }
            auto* b = static_cast<FreeBlock*>(p);
            b->next = cache.head[cls];
            cache.head[cls] = b;
            ++cache.kept[cls];
            return;
        }
    }
    std::free(raw);
}

} // namespace

void* operator new(std::size_t size) {
    return Take(size, true);
}
void* operator new[](std::size_t size) {
    return Take(size, true);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Take(size, false);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Take(size, false);
}
void operator delete(void* p) noexcept {
    Give(p);
}
void operator delete[](void* p) noexcept {
    Give(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Give(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Give(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Give(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Give(p);
}

#endif
