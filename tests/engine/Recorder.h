/*
 * Lets a test compare the exact order of lifecycle calls, also across several recorders that share
 * one journal. With recordFrames off, the three per-frame hooks stay silent while the others still
 * write.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

// A component that writes every hook it receives, as "<name>.<hook>", into a shared journal.
class Recorder : public engine::Component {
 public:
  Recorder(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

  bool recordFrames = true;  // FixedUpdate, Update and LateUpdate

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    if (recordFrames) Note("FixedUpdate");
  }
  void Update() override {
    if (recordFrames) Note("Update");
  }
  void LateUpdate() override {
    if (recordFrames) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { journal_.push_back(name_ + "." + hook); }

  // Owned by the test; it must outlive the component, whose OnDestroy still writes to it.
  std::vector<std::string>& journal_;
  std::string name_;
};
