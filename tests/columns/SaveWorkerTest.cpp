// The save worker writes one save at a time, lets a newer save replace one still waiting, and
// Wait returns only once everything handed over is written: the final save at the close comes
// after the last periodic one, never beside it.
#include "columns/SaveWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

TEST(SaveWorker, OneAtATimeTheNewestWaitingOneWinsAndWaitSeesThemAllWritten) {
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    std::vector<int> written;
    std::atomic<int> running{0};
    std::atomic<int> most{0};
    auto job = [&](int n, bool ok) {
        return [&, n, ok] {
            const int now = ++running;
            most = std::max(most.load(), now);
            {
                std::unique_lock<std::mutex> g(m);
                cv.wait(g, [&] { return release; });
                written.push_back(n);
            }
            --running;
            return ok;
        };
    };
    CSaveWorker worker;
    EXPECT_TRUE(worker.IsIdle());
    worker.Submit(job(1, true));
    // The first is being written (held at the gate); these wait, each replacing the one before.
    while (running.load() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    worker.Submit(job(2, true));
    worker.Submit(job(3, false));
    EXPECT_FALSE(worker.IsIdle());
    {
        std::lock_guard<std::mutex> g(m);
        release = true;
    }
    cv.notify_all();
    EXPECT_FALSE(worker.Wait()); // the last one written failed
    EXPECT_TRUE(worker.IsIdle());
    EXPECT_EQ(written, (std::vector<int>{1, 3}));
    EXPECT_EQ(most.load(), 1);
    EXPECT_EQ(worker.WrittenCount(), 2);
    EXPECT_EQ(worker.ReplacedCount(), 1);
}

// A worker going away writes what was handed over first.
TEST(SaveWorker, WhatWasHandedOverIsWrittenBeforeTheWorkerEnds) {
    std::atomic<int> written{0};
    std::atomic<bool> started{false};
    {
        CSaveWorker worker;
        worker.Submit([&] {
            started = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ++written;
            return true;
        });
        while (!started.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        worker.Submit([&] {
            ++written;
            return true;
        });
    }
    EXPECT_EQ(written.load(), 2);
}
