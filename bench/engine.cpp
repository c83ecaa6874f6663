// The engine's whole frame against the raw Box2D work it stands on, and the profile store's
// committed-write cost.
//   N=1000 engine_us=... box2d_us=... ratio=...   (target: ratio <= 1.3 at every N)
//   store_write_median_us=...                     (target: <= 30)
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
#include "platform/Collider2D.h"
#include "platform/Engine.h"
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
    for (auto _ : state) engine.Step(1.0f / 60);
}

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
    for (int n : {100, 300, 1000}) {
        double e = reporter.microseconds["EngineFrame/" + std::to_string(n)];
        double b = reporter.microseconds["Box2DFrame/" + std::to_string(n)];
        std::printf("N=%d engine_us=%.1f box2d_us=%.1f ratio=%.2f\n", n, e, b, b > 0 ? e / b : 0.0);
    }
    std::printf("store_write_median_us=%.1f\n", StoreWriteMedianMicros());
    benchmark::Shutdown();
    return 0;
}
