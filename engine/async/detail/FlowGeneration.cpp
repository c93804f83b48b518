/*
 * Numbers engines and tells a thread which one its flow belongs to: its own mark if nonzero, else
 * the live number.
 */
#include "engine/async/detail/FlowGeneration.h"

#include <atomic>

namespace engine::detail {
namespace {

std::atomic<uint64_t> g_live{0};
std::atomic<uint64_t> g_last{0};
thread_local uint64_t t_flow = 0;

}  // namespace

uint64_t LiveGeneration() noexcept { return g_live.load(std::memory_order_acquire); }

void SetLiveGeneration(uint64_t generation) noexcept { g_live.store(generation, std::memory_order_release); }

// The first number is 1, as fetch_add returns the old 0.
uint64_t NewGeneration() noexcept { return g_last.fetch_add(1) + 1; }

uint64_t FlowGeneration() noexcept { return t_flow != 0 ? t_flow : LiveGeneration(); }

FlowGenerationScope::FlowGenerationScope(uint64_t generation) noexcept : _previous(t_flow) { t_flow = generation; }

// Puts back the outer mark, so scopes can nest.
FlowGenerationScope::~FlowGenerationScope() { t_flow = _previous; }

}  // namespace engine::detail
