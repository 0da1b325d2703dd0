# Finds the JDK the Android glue builds against: jni.h for the library, and
# libjvm, java and javac of the same JDK for the tests that load it. Debian
# has no default-java link unless default-jdk is installed, so without
# JAVA_HOME the JDK is the one the javac on PATH belongs to.
if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  find_program(GD_JAVAC_ON_PATH javac)
  if(GD_JAVAC_ON_PATH)
    file(REAL_PATH "${GD_JAVAC_ON_PATH}" gd_javac_real)
    cmake_path(GET gd_javac_real PARENT_PATH gd_jdk_bin)
    cmake_path(GET gd_jdk_bin PARENT_PATH JAVA_HOME)
  endif()
endif()
find_package(JNI COMPONENTS JVM)
find_package(Java COMPONENTS Runtime Development)
set(GD_JDK_FOUND ${JNI_FOUND})
if(NOT GD_JDK_FOUND)
  message(STATUS "No JDK found: the Android glue library and its tests are not built")
endif()
