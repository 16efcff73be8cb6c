// The console report of a benchmark program that also keeps each run's
// time, so the program can print its ratios at the end:
//   tempi["name/iterations:5"]  every run, by its full name;
//   tempi["name"]               the fastest of the runs of a measure
//                               repeated (Repetitions, with the "min"
//                               statistic): other programs on the machine
//                               can only slow a run down.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RaccoltaTempi : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            tempi[r.benchmark_name()] = r.GetAdjustedRealTime();
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "min")
                tempi[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> tempi;
};
