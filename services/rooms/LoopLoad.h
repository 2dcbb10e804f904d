#pragma once

#include <array>
#include <cstddef>

namespace rooms_server {

// What one event loop measures of its own load over its last second: the share of a core its thread
// used, and how late its periodic tick fired on average (a loop whose thread waits for a core shows it
// there rather than in its CPU time). Fed by the loop's tick with the clocks' readings; the figures move
// on every quarter of a second, once a whole second has been seen.
class LoopLoad {
 public:
  static constexpr double SLOT_SECONDS = 0.25;
  static constexpr size_t SLOTS = 4;

  // A tick at `wall` seconds (a steady clock) when the thread had used `cpu` seconds, `late` seconds
  // after it was due. True when it brought new figures.
  bool Tick(double wall, double cpu, double late);
  bool HasFigures() const { return filled == SLOTS; }
  double Cpu() const { return cpuShare; }    // of one core
  double Lag() const { return lagSeconds; }  // the mean lateness of the ticks

  // The CPU time the calling thread has used, in seconds.
  static double ThreadCpuSeconds();

 private:
  struct Slot {
    double wall = 0;
    double cpu = 0;
    double late = 0;
    size_t ticks = 0;
  };
  std::array<Slot, SLOTS> slots{};
  size_t next = 0;    // the slot that the current quarter goes to once it is over
  size_t filled = 0;  // slots holding a whole quarter
  bool started = false;
  double slotWall = 0;  // where the current quarter began, on both clocks
  double slotCpu = 0;
  double slotLate = 0;
  size_t slotTicks = 0;
  double cpuShare = 0;
  double lagSeconds = 0;
};

}  // namespace rooms_server
