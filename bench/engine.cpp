// The engine's whole frame against the raw Box2D work it stood on and the sweep-and-prune floor
// of the same boxes, and the profile store's committed-write cost.
//   N=1000 engine_us=... box2d_us=... ratio=... floor_us=... over_floor=... by_layer_us=...
//        (target: ratio <= 1.3 at every N; the floors are for scale)
//   N=1000 begins_per_frame engine=... floor=...  (they must agree)
//   store_write_median_us=...                     (target: <= 30)
// Every side moves the same N boxes along the same orbits each frame; the engine also runs a
// script's Update for each.
#include <box2d/box2d.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "BenchReport.h"
#include "RawBox2D.h"
#include "SweepAndPrune.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/SqliteStore.h"
#include "platform/Time.h"

namespace {

Vector3 Orbit(int i, int64_t frame) {
    float t = float(frame) * 0.05f + float(i);
    return {float(i % 40) * 0.5f - 10 + 0.2f * std::sin(t), float(i / 40) * 0.5f - 6 + 0.2f * std::cos(t), 0};
}

struct Mover : Component {
    int index = 0;
    void Update() override { gameObject->localPosition = Orbit(index, Time::frameCount); }
};

void EngineFrame(benchmark::State& state) {
    Engine engine;
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        Object* o = CreateObject("mover");
        o->localPosition = Orbit(i, 0);
        o->AddComponent<Mover>()->index = i;
        Collider2D::Box(o, {0.3f, 0.3f});
    }
    engine.Step(1.0f / 60);
    double begins = 0;
    for (auto _ : state) {
        engine.Step(1.0f / 60);
        begins += double(engine.physics().beginsLastStep());
    }
    state.counters["begins"] = benchmark::Counter(begins, benchmark::Counter::kAvgIterations);
}

// The same boxes on the same orbits in a sweep-and-prune and nothing else.
void FloorFrame(benchmark::State& state, SweepAndPrune::Sweep sweep) {
    std::array<uint16_t, SweepAndPrune::kLayers> touches;
    touches.fill(0xFFFF);  // every layer meets every other, as in a world left as it starts
    SweepAndPrune floor(touches, sweep);
    const int n = int(state.range(0));
    auto at = [](int i, int64_t frame) {
        const Vector3 p = Orbit(i, frame);
        return SweepAndPrune::Shape{p.x, p.y, 0.15f, 0.15f, 0, false, 0};
    };
    for (int i = 0; i < n; ++i) floor.Add(at(i, 0));
    floor.Step();
    int64_t frame = 1;  // the engine's first measured frame is its second
    double begins = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < n; ++i) floor.Move(i, at(i, frame));
        begins += double(floor.Step());
    }
    state.counters["begins"] = benchmark::Counter(begins, benchmark::Counter::kAvgIterations);
}
void PlainFloorFrame(benchmark::State& state) { FloorFrame(state, SweepAndPrune::Sweep::Plain); }
void ByLayerFloorFrame(benchmark::State& state) { FloorFrame(state, SweepAndPrune::Sweep::ByLayer); }

void Box2DFrame(benchmark::State& state) {
    b2World world(b2Vec2(0, 0));
    world.SetAllowSleeping(false);
    const int n = int(state.range(0));
    std::vector<b2Body*> bodies;
    for (int i = 0; i < n; ++i) bodies.push_back(MakeSensorBox(world, 0.15f, 0.15f));
    int64_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < n; ++i) {
            Vector3 p = Orbit(i, frame);
            bodies[i]->SetTransform(b2Vec2(p.x, p.y), 0);
        }
        world.Step(1.0f / 60, 1, 1);
    }
}

BENCHMARK(EngineFrame)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Box2DFrame)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainFloorFrame)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ByLayerFloorFrame)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

double StoreWriteMedianMicros() {
    std::string path = "/tmp/kiclash-bench-" + std::to_string(getpid()) + ".db";
    std::string error;
    double median = -1;
    {
        auto store = SqliteStore::Open(path, &error);
        if (!store) { std::fprintf(stderr, "%s\n", error.c_str()); return -1; }
        std::vector<double> us;
        for (int i = 0; i < 2000; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            store->SetInt("Coin", i);
            us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
        std::nth_element(us.begin(), us.begin() + us.size() / 2, us.end());
        median = us[us.size() / 2];
    }
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path + s);
    return median;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");  // the console reporter leaves its colour reset on the line it would start
    bool agree = true;
    for (int n : {100, 300, 1000}) {
        const std::string arg = "/" + std::to_string(n);
        const double e = reporter.microseconds["EngineFrame" + arg];
        const double b = reporter.microseconds["Box2DFrame" + arg];
        const double f = reporter.microseconds["PlainFloorFrame" + arg];
        const double l = reporter.microseconds["ByLayerFloorFrame" + arg];
        std::printf("N=%d engine_us=%.1f box2d_us=%.1f ratio=%.2f (target <= 1.3) floor_us=%.1f over_floor=%.2f "
                    "by_layer_us=%.1f over_by_layer=%.2f (the floors are for scale)\n",
                    n, e, b, b > 0 ? e / b : 0.0, f, f > 0 ? e / f : 0.0, l, l > 0 ? e / l : 0.0);
        const double eb = reporter.counters["EngineFrame" + arg + "/begins"];
        const double fb = reporter.counters["PlainFloorFrame" + arg + "/begins"];
        const double lb = reporter.counters["ByLayerFloorFrame" + arg + "/begins"];
        std::printf("N=%d begins_per_frame engine=%.3f floor=%.3f by_layer=%.3f (they must agree)\n", n, eb, fb, lb);
        // Each side runs as many frames as its timing asks, so the means agree only closely.
        if (std::fabs(eb - fb) > 0.05 * std::max(1.0, eb) || std::fabs(fb - lb) > 0.05 * std::max(1.0, fb)) agree = false;
    }
    const double store = StoreWriteMedianMicros();
    std::printf("store_write_median_us=%.1f (target <= 30)\n", store);
    if (!agree) {
        std::printf("CHECK FAILED: the engine and the floors saw other contacts\n");
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
