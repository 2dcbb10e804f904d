/*
 * Averages CPU share and tick lateness over a ring of the last SLOTS slots, each lasting at least
 * SLOT_SECONDS.
 */
#include "services/rooms/LoopLoad.h"

#include <ctime>

namespace rooms_server {

bool LoopLoad::Tick(double wall, double cpu, double late) {
  if (!started) {
    // The first call only sets the baseline; its lateness is not counted.
    started = true;
    slotWall = wall;
    slotCpu = cpu;
    return false;
  }
  slotLate += late;
  ++slotTicks;
  if (wall - slotWall < SLOT_SECONDS) return false;
  slots[next] = Slot{wall - slotWall, cpu - slotCpu, slotLate, slotTicks};
  next = (next + 1) % SLOTS;
  if (filled < SLOTS) ++filled;
  slotWall = wall;
  slotCpu = cpu;
  slotLate = 0;
  slotTicks = 0;
  if (filled < SLOTS) return false;
  Slot sum;
  for (const Slot& s : slots) {
    sum.wall += s.wall;
    sum.cpu += s.cpu;
    sum.late += s.late;
    sum.ticks += s.ticks;
  }
  // Dividing sums weights slots by length: 1 s of CPU in 2 s, then 0 in 6 s, gives 0.125, not
  // 0.25.
  cpuShare = sum.wall > 0 ? sum.cpu / sum.wall : 0;
  lagSeconds = sum.ticks > 0 ? sum.late / static_cast<double>(sum.ticks) : 0;
  return true;
}

double LoopLoad::ThreadCpuSeconds() {
  timespec cpu{};
  // Counts the calling thread only, so the measured thread must make this call.
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
  return static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9;
}

}  // namespace rooms_server
