#pragma once
// A template is a named builder of an object tree: the game copies it into the scene with
// Scene::instantiate. The builder receives the new root object and adds children and components to
// it, setting their settings; the created (awake) hooks run once the whole tree is built.

#include <functional>
#include <string>

namespace engine {

class GameObject;

struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;
};

}  // namespace engine
