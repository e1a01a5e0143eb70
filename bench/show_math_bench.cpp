// The show's sine against the C library's: independent calls (throughput, as
// the morph and the particle clouds make them) and a chain of dependent calls
// (latency), on arguments spread over the show's range.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "raster/show_math.h"

namespace {

constexpr int kArguments = 4096;

std::vector<double> showArguments() {
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> arg(-15.0, 13547.0);
    std::vector<double> xs(kArguments);
    for (double& x : xs) x = arg(rng);
    return xs;
}

template <double (*F)(double)>
void independent(benchmark::State& state) {
    const std::vector<double> xs = showArguments();
    for (auto _ : state) {
        double sum = 0.0;
        for (const double x : xs) sum += F(x);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kArguments);
}

template <double (*F)(double)>
void chained(benchmark::State& state) {
    const std::vector<double> xs = showArguments();
    for (auto _ : state) {
        double carry = 0.0;
        // The next argument waits for this result (carry stays in [-1, 1]).
        for (const double x : xs) carry = F(x + 1e-3 * carry);
        benchmark::DoNotOptimize(carry);
    }
    state.SetItemsProcessed(state.iterations() * kArguments);
}

void batch(benchmark::State& state) {
    const std::vector<double> xs = showArguments();
    std::vector<double> out(kArguments);
    for (auto _ : state) {
        showSinMany(xs.data(), out.data(), kArguments);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kArguments);
}

double libmSin(double x) { return std::sin(x); }
double ourSin(double x) { return showSin(x); }
double ourCos(double x) { return showCos(x); }

}  // namespace

BENCHMARK(independent<ourSin>)->Name("showSin");
BENCHMARK(independent<ourCos>)->Name("showCos");
BENCHMARK(independent<libmSin>)->Name("libmSin");
BENCHMARK(batch)->Name("showSinMany");
BENCHMARK(chained<ourSin>)->Name("showSinChained");
BENCHMARK(chained<libmSin>)->Name("libmSinChained");
