# orvanta_library(name dirs deps...): a static library of every .cpp file in
# the given folders (a ;-list), except frontend/main.cpp.
function(orvanta_library name dirs)
    set(sources "")
    foreach(dir IN LISTS dirs)
        file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    list(FILTER sources EXCLUDE REGEX "/frontend/main\\.cpp$")
    if(NOT sources)
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARGN})
    else()
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARGN})
    endif()
endfunction()

# orvanta_tests(name dir deps...): one test program of every .cpp in
# tests/<dir>, its cases registered with CTest one by one.
function(orvanta_tests name dir)
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/test_main.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_definitions(${name} PRIVATE
        ORVANTA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        ORVANTA_BUILD_DIR="${PROJECT_BINARY_DIR}"
        ORVANTA_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
        ORVANTA_GAME_DIR="${PROJECT_BINARY_DIR}/game")
    # A test that waits for input nobody queued fails instead of hanging the run.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 180)
endfunction()
