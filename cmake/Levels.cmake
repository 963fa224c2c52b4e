# glob_sources(VARIABLE FOLDER...): every source file under the folders; a new file needs no build change.
function(glob_sources variable)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# add_level(NAME [ABOVE LEVEL] [FOLDERS DIR...] [PUBLIC LIB...] [PRIVATE LIB...])
#
# Headers are included by their path from the root. The root itself is on no level's include path: each level has a
# folder that holds only links to its own sources, so an include that points upwards does not compile.
function(add_level name)
    cmake_parse_arguments(LEVEL "" "ABOVE" "FOLDERS;PUBLIC;PRIVATE" ${ARGN})
    if(NOT LEVEL_FOLDERS)
        set(LEVEL_FOLDERS ${name})
    endif()

    set(view ${PROJECT_BINARY_DIR}/view/${name})
    foreach(folder IN LISTS LEVEL_FOLDERS)
        cmake_path(GET folder PARENT_PATH parent)
        file(MAKE_DIRECTORY ${view}/${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
    endforeach()

    glob_sources(sources ${LEVEL_FOLDERS})
    add_library(${name} OBJECT ${sources} ${PROJECT_BINARY_DIR}/empty.cpp)
    target_include_directories(${name} PUBLIC ${view})
    target_link_libraries(${name} PUBLIC ${LEVEL_ABOVE} ${LEVEL_PUBLIC} PRIVATE ${LEVEL_PRIVATE})
    target_precompile_headers(${name} REUSE_FROM standard_headers)
    set_property(GLOBAL APPEND PROPERTY LEVELS ${name})
endfunction()

# link_levels(TARGET OUTPUT_NAME NAME): one shared library of all the levels. Its users see the whole tree.
function(link_levels target)
    cmake_parse_arguments(LIBRARY "" "OUTPUT_NAME" "" ${ARGN})
    get_property(levels GLOBAL PROPERTY LEVELS)
    add_library(${target} SHARED)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${LIBRARY_OUTPUT_NAME})
    target_link_libraries(${target} PRIVATE ${levels} INTERFACE jni)
    if(NOT LADDER_FUZZ) # whose runtime is in the executable
        target_link_options(${target} PRIVATE LINKER:-z,defs)
    endif()
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
endfunction()
