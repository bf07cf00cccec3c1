/*
 * Exposes a load job's results to scenarios, with the loader's history.
 */
#include "engine/scenario/testscenes/LoadJobProbe.h"

#include "engine/core/Reflection.h"
#include "engine/scenario/testscenes/AsyncLoadProbe.h"

namespace eng {

ENG_REFLECTION(LoadJobProbe) {
  t.Field("jobApplied", &LoadJobProbe::jobApplied)
      .Field("jobResult", &LoadJobProbe::jobResult)
      .Field("progressReports", &LoadJobProbe::progressReports)
      .Field("loaderHistory", &LoadJobProbe::loaderHistory);
}

// Copied because the static is cleared when another loader starts.
void LoadJobProbe::Awake() { loaderHistory = AsyncLoadProbe::history; }

}  // namespace eng
