# cmake -DROOT=DIR -P check_game_sources.cmake
# Fails when a source under DIR/Classes or DIR/jni goes around engine/: SDL headers, the
# backends, fopen and file streams, the system's file calls and std::filesystem, the C
# library's random numbers, the wall clock. The engine's core (DIR/engine/src/core) is the
# engine without SDL: it fails there on SDL's headers and on includes of engine/src/sdl.
# Comments are left out of the search.
if(NOT ROOT)
  message(FATAL_ERROR "check_game_sources: ROOT not given")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/source_text.cmake")

file(GLOB_RECURSE sources "${ROOT}/Classes/*.cpp" "${ROOT}/Classes/*.h" "${ROOT}/jni/*.cpp" "${ROOT}/jni/*.h")
file(GLOB_RECURSE core_sources "${ROOT}/engine/src/core/*.cpp" "${ROOT}/engine/src/core/*.h")

# Each rule: a regular expression, then what to use instead. Before a name, the class
# [^A-Za-z0-9_.>] keeps members (x.time(), p->rand()) and longer names (getRandom) out; for
# the file calls ':' joins it, so that Class::write( passes and only ::write( is caught.
set(sdl_header "#[ \t]*include[ \t]*[<\"](SDL2/)?SDL[A-Za-z0-9_]*\\.h")
set(core_rules
  "${sdl_header}" "SDL code lives in engine/src/sdl"
  "#[ \t]*include[ \t]*[<\"](\\.\\./)?sdl/" "SDL code lives in engine/src/sdl"
)
set(rules
  "${sdl_header}" "SDL is reached only through engine/"
  "#[ \t]*include[ \t]*[<\"]engine/Backend\\.h" "the backends belong to the host and the tests"
  "(^|[^A-Za-z0-9_.>])f(re)?open(64)?[ \t]*\\(" "read package files with eng::Files"
  "ifstream" "read package files with eng::Files"
  "#[ \t]*include[ \t]*<fstream>" "read package files with eng::Files"
  "(^|[^A-Za-z0-9_.>:])(::)?(open|write|rename|unlink)[ \t]*\\(" "write and remove files with eng::Files"
  "std::rename[ \t]*\\(" "write and remove files with eng::Files"
  "std::filesystem|#[ \t]*include[ \t]*<filesystem>" "write and remove files with eng::Files"
  "(^|[^A-Za-z0-9_.>])s?rand(om|_r)?[ \t]*\\(" "use eng::lrand48, eng::drand48 and eng::srand48"
  "rand48[ \t]*\\(" "use eng::lrand48, eng::drand48 and eng::srand48"
  "#[ \t]*include[ \t]*<random>" "use eng::lrand48, eng::drand48 and eng::srand48"
  "(^|[^A-Za-z0-9_.>])time[ \t]*\\(" "use eng::Clock"
  "(^|[^A-Za-z0-9_.>])(gettimeofday|clock_gettime|localtime(_r)?|clock)[ \t]*\\(" "use eng::Clock"
  "std::chrono|#[ \t]*include[ \t]*<chrono>" "use eng::Clock"
)
set(found 0)
# check(SOURCES RULES...): each source against the pattern and advice pairs.
function(check sources)
  set(rules ${ARGN})
  list(LENGTH rules n)
  math(EXPR last "${n} - 1")
  foreach(src IN LISTS sources)
    read_code("${src}" text)
    # The engine's own generator is the allowed one.
    string(REGEX REPLACE "eng::[lds]rand48" "eng::engineRandom" text "${text}")

    file(RELATIVE_PATH rel "${ROOT}" "${src}")
    foreach(i RANGE 0 ${last} 2)
      math(EXPR j "${i} + 1")
      list(GET rules ${i} pattern)
      list(GET rules ${j} instead)
      string(REGEX MATCH "${pattern}" hit "${text}")
      if(hit)
        string(REGEX REPLACE "^[^A-Za-z0-9_#]+" "" hit "${hit}")
        message(SEND_ERROR "${rel}: \"${hit}\": ${instead}")
        set(found 1 PARENT_SCOPE)
      endif()
    endforeach()
  endforeach()
endfunction()
check("${sources}" ${rules})
check("${core_sources}" ${core_rules})
if(found)
  message(FATAL_ERROR "game code must go through engine/, and the engine's core must not reach SDL")
endif()
