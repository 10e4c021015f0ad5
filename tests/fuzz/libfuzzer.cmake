# Coverage-guided fuzzing with clang's libFuzzer: one executable per parser's fuzz target,
# named <target>_libfuzzer, built with AddressSanitizer and UndefinedBehaviorSanitizer.
# scripts/test-libfuzzer.sh configures a separate build folder with this on and builds only
# these executables (the Qt layers are never needed, nor built).
option(CRATERA_LIBFUZZER "Build the parsers' fuzz targets as libFuzzer executables (clang)" OFF)
if(NOT CRATERA_LIBFUZZER)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "CRATERA_LIBFUZZER needs clang (CMAKE_CXX_COMPILER=clang++): "
                      "${CMAKE_CXX_COMPILER_ID} has no libFuzzer")
endif()

set(cratera_sanitize -fsanitize=address,undefined -fno-sanitize-recover=undefined
                     -fno-omit-frame-pointer -O1 -g)

# The parsers themselves carry the coverage instrumentation that guides the mutations; the
# libraries are Qt-free (Qt lives in the qt/ layers, which none of these link).
foreach(lib cratera_resources cratera_astronomy cratera_shell cratera_catalogue cratera_tools
            cratera_images cratera_mapview cratera_guide)
  get_target_property(lib_type ${lib} TYPE)
  if(lib_type STREQUAL "STATIC_LIBRARY")
    target_compile_options(${lib} PRIVATE ${cratera_sanitize} -fsanitize=fuzzer-no-link)
  endif()
endforeach()

# Target name (also its corpus folder in corpus/), its source folder under tests/, its library.
set(cratera_libfuzzer_targets
    catalogue:catalogue:cratera_catalogue
    alternate_names:catalogue:cratera_catalogue
    feature_details:catalogue:cratera_catalogue
    subset_list:catalogue:cratera_catalogue
    cipher:catalogue:cratera_catalogue
    cities:tools:cratera_tools
    observing_log:tools:cratera_tools
    settings_records:tools:cratera_tools
    favorite_file:tools:cratera_tools
    wav:tools:cratera_tools
    jpeg:images:cratera_images
    photo_set_info:mapview:cratera_mapview
    page_markup:guide:cratera_guide)

set(CRATERA_LIBFUZZER_EXECUTABLES "")
foreach(entry ${cratera_libfuzzer_targets})
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 name)
  list(GET parts 1 folder)
  list(GET parts 2 lib)
  set(exe ${name}_libfuzzer)
  add_executable(${exe} ${PROJECT_SOURCE_DIR}/tests/${folder}/fuzz/${name}_fuzz.cpp)
  target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${exe} PRIVATE ${cratera_sanitize} -fsanitize=fuzzer)
  target_link_options(${exe} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${exe} PRIVATE ${lib})
  set_target_properties(${exe} PROPERTIES EXCLUDE_FROM_ALL ON
                                          RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
  list(APPEND CRATERA_LIBFUZZER_EXECUTABLES ${exe})
endforeach()

# One target to build them all: `cmake --build <dir> --target libfuzzer_targets`.
add_custom_target(libfuzzer_targets DEPENDS ${CRATERA_LIBFUZZER_EXECUTABLES})
