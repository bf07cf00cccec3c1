/*
 * Keeps the factories of engine systems in one table, created on first use and left in insertion
 * order.
 */
#include "engine/core/SystemRegistry.h"

namespace eng {

std::vector<SystemRegistry::Entry>& SystemRegistry::Table() {
  static std::vector<Entry> t;
  return t;
}

void SystemRegistry::Add(int order, Factory factory) { Table().push_back({order, std::move(factory)}); }

const std::vector<SystemRegistry::Entry>& SystemRegistry::Entries() { return Table(); }

}  // namespace eng
