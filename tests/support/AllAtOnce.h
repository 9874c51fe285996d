#pragma once
#include <barrier>
#include <cstddef>
#include <thread>
#include <type_traits>
#include <vector>

namespace qel::test {

// Runs fn(i) on n threads of their own, released together so that they
// meet in whatever it touches first, and returns what each returned, by
// thread. Every thread runs to its end: nothing waits but for the others
// to arrive, and each of them does.
template <class Fn>
auto onThreadsAtOnce(std::size_t n, Fn fn) {
    using Result = std::invoke_result_t<Fn&, std::size_t>;
    std::vector<Result> results(n);
    std::barrier start(static_cast<std::ptrdiff_t>(n));
    {
        std::vector<std::jthread> threads;
        threads.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            threads.emplace_back([&, i] {
                start.arrive_and_wait();
                results[i] = fn(i);
            });
    }  // joined here
    return results;
}

}  // namespace qel::test
