option(LADDER_SANITIZE "Build with ASan and UBSan" OFF)
option(LADDER_FUZZ "Build ladder-fuzz, which needs clang" OFF)
option(LADDER_WERROR "Treat warnings as errors" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

# Every target gets the same flags, so that one precompiled header serves them all.
add_compile_options(-Wall -Wextra -fPIC -fno-semantic-interposition -pthread)
add_link_options(-pthread)
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    if(NOT LADDER_SANITIZE)
        # When it optimises, GCC 12 sees overruns and overlaps in std::string's own operator+.
        add_compile_options(-Wno-array-bounds -Wno-restrict -Wno-stringop-overflow)
    else()
        # When it optimises with the sanitizers' checks, GCC 12 takes the states that std::regex moves for unset.
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
endif()
if(LADDER_WERROR)
    add_compile_options(-Werror)
endif()
if(LADDER_SANITIZE)
    add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
        -fno-omit-frame-pointer -funsigned-char)
    add_link_options(-fsanitize=address,undefined)
    add_compile_definitions(LADDER_SANITIZE _GLIBCXX_ASSERTIONS)
endif()
if(LADDER_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link -fsanitize-ignorelist=${PROJECT_SOURCE_DIR}/tools/fuzz/ignorelist.txt)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# add_precompiled_header(NAME HEADER...): a target whose header others share through REUSE_FROM.
function(add_precompiled_header name)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
    target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

set(STANDARD_HEADERS
    <algorithm> <array> <atomic> <cmath> <cstdint> <cstring> <filesystem> <functional> <map> <memory> <mutex>
    <optional> <set> <span> <string> <string_view> <unordered_map> <unordered_set> <utility> <variant> <vector>)
add_precompiled_header(standard_headers ${STANDARD_HEADERS})
