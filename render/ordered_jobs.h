#pragma once
// Independent pieces of work done on several threads and handed on in order:
// frame k is composed and encoded by whichever thread is free, and the calling
// thread writes frames 0, 1, 2 … as they become ready.
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

enum class JobsEnd { Done, Stopped, Failed };

// Runs produce(worker, k) for k = 0 … count − 1 on `jobs` threads, each with a
// worker of its own from makeWorker, and consume(k, result) on the calling
// thread in the order of k.
//
// Given:  stop     asked before each result and while waiting; true ends the run
//                  after the result in hand (nothing half done is handed on)
//         tick     told the number of results consumed, after each one and while
//                  waiting
// Returns Done when every result was consumed, Failed when consume returned
// false, Stopped when stop did.
//
// Notes:
//  1. At most 2·jobs results are made ahead of the one being consumed, so the
//     memory in flight is bounded whatever count is.
//  2. produce must not throw; its result says whether it succeeded.
template <typename Worker, typename Result>
JobsEnd RunInOrder(int count, int jobs, const std::function<std::unique_ptr<Worker>()>& makeWorker,
                   const std::function<Result(Worker&, int)>& produce,
                   const std::function<bool(int, Result&)>& consume,
                   const std::function<bool()>& stop, const std::function<void(int)>& tick)
{
    constexpr auto kPoll = std::chrono::milliseconds(50);
    const int ahead = 2 * jobs;
    std::mutex mutex;
    std::condition_variable changed;
    std::map<int, Result> ready;
    int next = 0;
    int consumed = 0;
    bool abort = false;

    const auto work = [&] {
        std::unique_ptr<Worker> worker = makeWorker();
        while (true) {
            int k = 0;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock,
                             [&] { return abort || next >= count || next < consumed + ahead; });
                if (abort || next >= count) return;
                k = next++;
            }
            Result result = produce(*worker, k);
            {
                const std::lock_guard lock(mutex);
                ready.emplace(k, std::move(result));
            }
            changed.notify_all();
        }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j) threads.emplace_back(work);

    JobsEnd end = JobsEnd::Done;
    for (int k = 0; k < count && end == JobsEnd::Done; ++k) {
        Result result;
        {
            std::unique_lock lock(mutex);
            while (ready.find(k) == ready.end() && end == JobsEnd::Done) {
                if (stop())
                    end = JobsEnd::Stopped;
                else
                    changed.wait_for(lock, kPoll);
                lock.unlock();
                tick(k);
                lock.lock();
            }
            if (end != JobsEnd::Done) break;
            const auto found = ready.find(k);
            result = std::move(found->second);
            ready.erase(found);
        }
        if (!consume(k, result)) {
            end = JobsEnd::Failed;
            break;
        }
        {
            const std::lock_guard lock(mutex);
            consumed = k + 1;
        }
        changed.notify_all();
        tick(k + 1);
        if (k + 1 < count && stop()) end = JobsEnd::Stopped;
    }
    {
        const std::lock_guard lock(mutex);
        abort = true;
    }
    changed.notify_all();
    for (std::thread& thread : threads) thread.join();
    return end;
}
