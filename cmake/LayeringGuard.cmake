# The layering rule made a compile error: game code never includes a backend
# library (SDL, GL, Bullet, Recast/Detour, SQLite, Dear ImGui); only the engine
# module wrapping it does. The modules link their backends PRIVATE, so the
# backends' own include folders never reach the game; this shadows the paths
# still reachable from /usr/include (<sqlite3.h>, <GLES3/gl3.h>,
# <SDL2/SDL.h>, <bullet/...>) and the bare names, for the game target only
# (LAYERING_GUARD_DIR, first on its include path), with headers that stop the
# compile and say which engine module to use instead.
set(LAYERING_GUARD_DIR ${CMAKE_BINARY_DIR}/layering-guard)

function(_guard_header rel library module)
  set(path ${LAYERING_GUARD_DIR}/${rel})
  if(NOT EXISTS ${path})
    file(WRITE ${path} "#error \"game/ includes <${rel}>: ${library} belongs to ${module}; use the engine's own types\"\n")
  endif()
endfunction()

# folder under /usr/include, library, module, also guard the bare names
function(_guard_folder folder library module bare)
  file(GLOB_RECURSE headers RELATIVE /usr/include/${folder} /usr/include/${folder}/*.h /usr/include/${folder}/*.hpp)
  foreach(h ${headers})
    _guard_header(${folder}/${h} "${library}" "${module}")
    if(bare)
      _guard_header(${h} "${library}" "${module}")
    endif()
  endforeach()
endfunction()

_guard_folder(SDL2 "SDL" "engine/platform and engine/audio" ON)
_guard_folder(GLES2 "OpenGL ES" "engine/render" OFF)
_guard_folder(GLES3 "OpenGL ES" "engine/render" OFF)
_guard_folder(EGL "EGL" "engine/platform" OFF)
_guard_folder(GL "OpenGL" "engine/render" OFF)
_guard_folder(bullet "Bullet" "engine/physics" ON)
_guard_folder(recastnavigation "Recast/Detour" "engine/nav" ON)
_guard_folder(imgui "Dear ImGui" "engine/ui" ON)
_guard_header(sqlite3.h "SQLite" "engine/store")
_guard_header(sqlite3ext.h "SQLite" "engine/store")
