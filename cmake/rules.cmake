# The rules and the records, the same on every platform: they know nothing of
# any toolkit. src/records picks the platform's file calls itself.
add_subdirectory(${PROJECT_SOURCE_DIR}/src/records ${PROJECT_BINARY_DIR}/src/records)
add_subdirectory(${PROJECT_SOURCE_DIR}/src/model ${PROJECT_BINARY_DIR}/src/model)
add_subdirectory(${PROJECT_SOURCE_DIR}/src/game ${PROJECT_BINARY_DIR}/src/game)
add_subdirectory(${PROJECT_SOURCE_DIR}/src/paint ${PROJECT_BINARY_DIR}/src/paint)
