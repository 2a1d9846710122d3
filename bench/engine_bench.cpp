// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one tick handler on its own, without any window: the lucid tick
// and the treatment tick, each bare and with a listener that records the
// changed properties the way the window's binding receives them.
//
// Each benchmark starts its exercise on a fresh model and then ticks on and
// on, so the measured ticks run through whole cycles (82 lucid ticks, 41
// treatment ticks), wraps and colour changes included. One iteration is one
// tick; the aggregates over the repetitions give the median and the 90th and
// 99th percentiles of the mean time per tick.

#include "engine/control_model.h"
#include "engine/handlers.h"
#include "engine/unit_variables.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

using namespace somnolux;

// Stores the ids of the changed properties in a fixed buffer, emptied after
// every tick so that it never fills.
class RecordingListener final : public ChangeListener {
public:
    void propertyChanged(PropertyId id) override
    {
        if (count_ < ids_.size())
            ids_[count_++] = id;
    }
    std::size_t count() const { return count_; }
    const PropertyId* data() const { return ids_.data(); }
    void clear() { count_ = 0; }

private:
    std::array<PropertyId, 4 * kPropertyCount> ids_{};
    std::size_t count_ = 0;
};

enum class Program { Lucid, Treatment };

constexpr std::int64_t kLucidCycle = 82;
constexpr std::int64_t kTreatmentCycle = 41;

template <Program program, bool withListener> void tickBenchmark(benchmark::State& state)
{
    UnitVariables unit;
    ControlModel controls;
    TForm1 form(unit, controls);
    RecordingListener listener;
    if (withListener)
        controls.setBinding(&listener);

    if (program == Program::Lucid)
        form.Button3Click(nullptr);
    else
        form.Button2Click(nullptr);

    for (auto _ : state) {
        if (program == Program::Lucid)
            form.Button1Click(nullptr);
        else
            form.Button4Click(nullptr);
        if (withListener) {
            benchmark::DoNotOptimize(listener.data());
            benchmark::DoNotOptimize(listener.count());
            listener.clear();
        }
        benchmark::ClobberMemory();
    }

    const std::int64_t cycle = program == Program::Lucid ? kLucidCycle : kTreatmentCycle;
    state.counters["cycles"] = static_cast<double>(state.iterations() / cycle);
    state.SetItemsProcessed(state.iterations());
}

// Nearest rank on the sorted samples, interpolated between neighbours.
double percentile(std::vector<double> samples, double fraction)
{
    if (samples.empty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    const double rank = fraction * static_cast<double>(samples.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    const std::size_t above = std::min(below + 1, samples.size() - 1);
    const double weight = rank - static_cast<double>(below);
    return samples[below] + (samples[above] - samples[below]) * weight;
}

double p90(const std::vector<double>& samples)
{
    return percentile(samples, 0.90);
}
double p99(const std::vector<double>& samples)
{
    return percentile(samples, 0.99);
}

void configure(benchmark::internal::Benchmark* bench)
{
    bench->Unit(benchmark::kNanosecond)
        ->Repetitions(30)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("p90", p90)
        ->ComputeStatistics("p99", p99);
}

BENCHMARK(tickBenchmark<Program::Lucid, false>)->Name("LucidTick")->Apply(configure);
BENCHMARK(tickBenchmark<Program::Treatment, false>)->Name("TreatmentTick")->Apply(configure);
BENCHMARK(tickBenchmark<Program::Lucid, true>)->Name("LucidTick/listener")->Apply(configure);
BENCHMARK(tickBenchmark<Program::Treatment, true>)
    ->Name("TreatmentTick/listener")
    ->Apply(configure);

} // namespace

BENCHMARK_MAIN();
