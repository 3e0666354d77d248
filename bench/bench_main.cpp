// The benchmark runner shared by the programs: start the program once on the
// no-op GL, measure one display and one full tick against their floors, and
// print each one's ratio to its floor after the usual table.
#include <benchmark/benchmark.h>

#include <GL/glut.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tools/command_line.h"
#include "tools/this_program.h"
#include "viewer/shell.h"

namespace {

const char* const FLOOR_SUFFIX = "_floor";  // name of a benchmark's floor: its name plus this

// Run the program's whole start-up (its main loop returns at once on the
// no-op GL), then press the left button so that tickAll moves the scene.
void startProgram(const ViewerProgram& program)
{
    CommandLine line({"bench"});
    runViewer(line.argc(), line.argv(), program);
    onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
}

// Register a procedure and its floor as two benchmarks named after them.
void registerPair(const std::string& name, void (*procedure)(), void (*floor)())
{
    benchmark::RegisterBenchmark(name.c_str(), [procedure](benchmark::State& state) {
        for (auto _ : state)
            procedure();
    });
    benchmark::RegisterBenchmark((name + FLOOR_SUFFIX).c_str(), [floor](benchmark::State& state) {
        for (auto _ : state)
            floor();
    });
}

// The console table, then each benchmark's CPU time per call over its floor's
// (the median where repetitions were asked for).
class FloorRatioReporter : public benchmark::ConsoleReporter {
public:
    explicit FloorRatioReporter(std::vector<std::string> measured)
        : ConsoleReporter(OO_None), measured_(std::move(measured)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0)
                continue;
            const std::string name = run.run_name.function_name;
            const double seconds = run.cpu_accumulated_time / double(run.iterations);
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                seconds_[name] = seconds;
                fromMedian_[name] = true;
            } else if (run.run_type == Run::RT_Iteration && !fromMedian_[name]) {
                seconds_[name] = seconds;
            }
        }
    }

    void Finalize() override
    {
        std::printf("\n%-22s %16s %16s %8s\n", "cost over its floor", "CPU per call", "floor", "ratio");
        for (const std::string& name : measured_) {
            const auto own = seconds_.find(name);
            const auto floor = seconds_.find(name + FLOOR_SUFFIX);
            if (own == seconds_.end() || floor == seconds_.end())
                continue;  // filtered out of this run
            std::printf("%-22s %13.1f ns %13.1f ns %8.2f\n", name.c_str(), own->second * 1e9,
                        floor->second * 1e9, own->second / floor->second);
        }
        std::fflush(stdout);
    }

private:
    std::vector<std::string> measured_;       // names of the measured procedures, in order
    std::map<std::string, double> seconds_;   // CPU seconds per call, by benchmark name
    std::map<std::string, bool> fromMedian_;  // whether the value is a median of repetitions
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const ViewerProgram& program = THIS_PROGRAM;
    startProgram(program);
    const std::string display = std::string(program.profile.name) + "_display";
    const std::string tick = std::string(program.profile.name) + "_tickAll";
    registerPair(display, program.scene.display, VIEWER_PROGRAM::floorDisplay);
    registerPair(tick, program.scene.tickAll, VIEWER_PROGRAM::floorTick);

    FloorRatioReporter reporter({display, tick});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
