// The process's own operator new keeps freed small blocks for reuse: blocks handed out together must
// never overlap, whatever their size, and a block freed on another thread than the one that made it
// must be usable again on either.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <thread>
#include <vector>

namespace {

struct Filled {
    std::unique_ptr<unsigned char[]> bytes;
    size_t size;
    unsigned char mark;
};

Filled MakeFilled(size_t size, unsigned char mark) {
    Filled f{std::unique_ptr<unsigned char[]>(new unsigned char[size]), size, mark};
    std::memset(f.bytes.get(), mark, size);
    return f;
}

bool Intact(const Filled& f) {
    for (size_t i = 0; i < f.size; ++i)
        if (f.bytes[i] != f.mark) return false;
    return true;
}

} // namespace

TEST(SmallBlocks, BlocksOfEverySizeStayApartThroughReuseAndAcrossThreads) {
    std::vector<Filled> live;
    // Every size up to past the largest kept one, several rounds, with frees in between so blocks
    // come back from the kept lists.
    for (int round = 0; round < 3; ++round) {
        for (size_t size = 0; size <= 1100; ++size) {
            live.push_back(MakeFilled(size + 1, static_cast<unsigned char>(size * 7 + round)));
            EXPECT_EQ(reinterpret_cast<uintptr_t>(live.back().bytes.get()) % alignof(std::max_align_t), 0u);
        }
        for (size_t i = 0; i < live.size(); i += 2)
            live[i].bytes.reset();
        std::erase_if(live, [](const Filled& f) { return !f.bytes; });
    }
    for (const Filled& f : live)
        ASSERT_TRUE(Intact(f)) << "block of " << f.size << " bytes was overwritten";

    // Blocks made here, freed on another thread; blocks made there, freed here.
    std::vector<Filled> theirs;
    std::thread other([&live, &theirs] {
        live.clear();
        for (int i = 0; i < 2000; ++i)
            theirs.push_back(MakeFilled(size_t(1 + i % 200), static_cast<unsigned char>(i)));
    });
    other.join();
    std::vector<Filled> mine;
    for (int i = 0; i < 2000; ++i)
        mine.push_back(MakeFilled(size_t(1 + i % 200), static_cast<unsigned char>(255 - i)));
    for (const Filled& f : theirs)
        ASSERT_TRUE(Intact(f));
    theirs.clear();
    for (const Filled& f : mine)
        ASSERT_TRUE(Intact(f));

        // A request no heap can meet fails the way the standard says (the address sanitizer stops the
        // program on one instead).
#if !defined(__SANITIZE_ADDRESS__)
    volatile size_t beyond = ~size_t(0) - 8; // not known to the compiler, which would warn
    void* huge = ::operator new(beyond, std::nothrow);
    EXPECT_EQ(huge, nullptr);
    EXPECT_THROW((void)::operator new(beyond), std::bad_alloc);
#endif
}

// A thread that ends gives the blocks it kept back to the heap: threads that come and go (document
// readers, one-off loaders) must not leave their lists behind each time.
TEST(SmallBlocks, AThreadThatEndsGivesItsKeptBlocksBack) {
    const auto inUse = [] { return mallinfo2().uordblks; };
    const size_t before = inUse();
    for (int t = 0; t < 16; ++t) {
        std::thread worker([] {
            std::vector<std::unique_ptr<unsigned char[]>> blocks;
            for (int i = 0; i < 3000; ++i)
                blocks.emplace_back(new unsigned char[48 + i % 4 * 16]);
        });
        worker.join();
    }
    // Kept for ever, 16 threads' lists would hold some 16 x 3,000 blocks of 64 to 112 bytes (4 MB).
    const size_t after = inUse();
    EXPECT_LT(after, before + 512 * 1024) << "in use before " << before << ", after " << after;
}
