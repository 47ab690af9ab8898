# nlohmann/json for the cross build: the library is headers only, so Debian's serve Windows as
# well. Its own package file would put /usr/include on the include path, whose C library
# headers are this machine's; here only the folder nlohmann/ is seen.
if(NOT TARGET nlohmann_json::nlohmann_json)
    set(_paarung_json_include ${CMAKE_BINARY_DIR}/nlohmann-json-include)
    file(MAKE_DIRECTORY ${_paarung_json_include})
    file(CREATE_LINK /usr/include/nlohmann ${_paarung_json_include}/nlohmann SYMBOLIC)
    add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
    set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES ${_paarung_json_include})
endif()
