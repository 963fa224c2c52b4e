# The JDK, and add_java_archive. No JVM of the configure step or the build writes to /tmp: the JVM keeps its
# performance data in /tmp/hsperfdata_<user> whatever TMPDIR says, and leaves that folder behind, so none keeps any;
# and the jar tool writes its archive beside the classes before it moves it into place.

# FindJava runs `java -version`, to which only the environment can add an option.
set(java_tool_options "$ENV{JAVA_TOOL_OPTIONS}")
set(ENV{JAVA_TOOL_OPTIONS} "${java_tool_options} -XX:-UsePerfData")
find_package(Java 17 REQUIRED COMPONENTS Development)
set(ENV{JAVA_TOOL_OPTIONS} "${java_tool_options}")

# add_java_archive(TARGET NAME FOLDER [USES TARGET]): every Java source under the folder, compiled against the class
# path JAVA_LIBRARIES, as NAME beside the executables.
function(add_java_archive target name folder)
    cmake_parse_arguments(ARCHIVE "" "USES" "" ${ARGN})
    set(archive ${PROJECT_BINARY_DIR}/${name})
    set(classes ${CMAKE_CURRENT_BINARY_DIR}/${target}.classes)
    set(class_path ${JAVA_LIBRARIES})
    set(options -J-XX:TieredStopAtLevel=1 -J-XX:+UseSerialGC -J-XX:-UsePerfData)
    if(ARCHIVE_USES)
        get_target_property(used ${ARCHIVE_USES} ARCHIVE)
        string(APPEND class_path :${used})
    endif()

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.java)
    add_custom_command(OUTPUT ${archive}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${classes}
        COMMAND ${Java_JAVAC_EXECUTABLE} ${options} -encoding UTF-8 -proc:none -XDstringConcat=inline
            -Xlint:all,-path,-serial $<$<BOOL:${LADDER_WERROR}>:-Werror> -cp ${class_path} -d ${classes} ${sources}
        COMMAND ${Java_JAR_EXECUTABLE} ${options} -J-Djava.io.tmpdir=${CMAKE_CURRENT_BINARY_DIR}
            --create --file ${archive} -C ${classes} .
        DEPENDS ${sources} ${used} ${ARCHIVE_USES}
        COMMENT "Building ${name}"
        COMMAND_EXPAND_LISTS VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${archive})
    set_target_properties(${target} PROPERTIES ARCHIVE ${archive})
endfunction()
