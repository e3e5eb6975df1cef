# The Java side of the native-interface test: two versions of the platform layer's SDK manager,
# compiled with the JDK's javac; the test starts a JVM from the JDK's libjvm.
find_package(Java COMPONENTS Development)
if(Java_JAVAC_EXECUTABLE AND JAVA_JVM_LIBRARY)
  set(FRAMEWORK_JAVA_OUT ${CMAKE_CURRENT_BINARY_DIR}/framework-java)
  file(GLOB_RECURSE FRAMEWORK_JAVA_FULL CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/java/full/*.java)
  file(GLOB_RECURSE FRAMEWORK_JAVA_BARE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/java/bare/*.java)
  file(GLOB FRAMEWORK_JAVA_COMMON CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/java/common/*.java)
  list(APPEND FRAMEWORK_JAVA_FULL ${FRAMEWORK_JAVA_COMMON})
  list(APPEND FRAMEWORK_JAVA_BARE ${FRAMEWORK_JAVA_COMMON})
  add_custom_command(OUTPUT ${FRAMEWORK_JAVA_OUT}/.stamp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FRAMEWORK_JAVA_OUT}/full ${FRAMEWORK_JAVA_OUT}/bare
    COMMAND ${Java_JAVAC_EXECUTABLE} -d ${FRAMEWORK_JAVA_OUT}/full ${FRAMEWORK_JAVA_FULL}
    COMMAND ${Java_JAVAC_EXECUTABLE} -d ${FRAMEWORK_JAVA_OUT}/bare ${FRAMEWORK_JAVA_BARE}
    COMMAND ${CMAKE_COMMAND} -E touch ${FRAMEWORK_JAVA_OUT}/.stamp
    DEPENDS ${FRAMEWORK_JAVA_FULL} ${FRAMEWORK_JAVA_BARE}
    COMMENT "Compiling the Java side of the framework tests")
  add_custom_target(framework_java DEPENDS ${FRAMEWORK_JAVA_OUT}/.stamp)
  add_dependencies(framework_tests framework_java)
  target_compile_definitions(framework_tests PRIVATE
    VORNHOLD_JVM_LIBRARY="${JAVA_JVM_LIBRARY}"
    VORNHOLD_JAVA_CLASSES="${FRAMEWORK_JAVA_OUT}"
    VORNHOLD_GAME_LIBRARY="$<TARGET_FILE:vornhold_game>")
endif()
