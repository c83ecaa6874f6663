#pragma once
// A console reporter that also keeps each benchmark's time per iteration and its counters, so a
// program can print its ratio lines after the runs.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

class KeepingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> microseconds;  // by run name, real time per iteration
    std::map<std::string, double> counters;      // by run name + "/" + counter name
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations <= 0) continue;
            microseconds[r.benchmark_name()] = r.GetAdjustedRealTime() *
                (r.time_unit == benchmark::kMillisecond ? 1000.0 : r.time_unit == benchmark::kNanosecond ? 0.001 : 1.0);
            for (const auto& [name, counter] : r.counters) counters[r.benchmark_name() + "/" + name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};
