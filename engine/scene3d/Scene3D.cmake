# The 3D scene itself: nodes, meshes and objects, camera, lights and fog, the draw manager
# with its shadow pass, and their commands.
add_library(orbix_scene3d STATIC
    ${CMAKE_CURRENT_LIST_DIR}/Node.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MeshGeometry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MeshPrimitives.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mesh.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Object3D.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ObjectDrawing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Camera.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Lights.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ObjectDrawManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShadowMaps.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Scene3DRegistries.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ObjectLookup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ObjectRegistration.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ObjectCreationCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ObjectSettingCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ObjectQueryCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ObjectTransformCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ObjectLoading.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ObjectLoadCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ObjectCollisionAccess.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ObjectCollisionCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CameraTransformCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CameraCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RenderScaleCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LightCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneTweenTargets.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Scene3DFrame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Scene3DCameraView.cpp
)
target_link_libraries(orbix_scene3d
    PUBLIC orbix_core orbix_renderer orbix_tween orbix_graphics2d
    PRIVATE orbix_models orbix_collision)
