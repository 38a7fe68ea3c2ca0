// The policy file: a tiny network computed by hand, argmax ties to the lowest index, every refused
// file with one error naming it and its fault, and a save and load that keeps every decision.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/agents/Policy.h"
#include "tests/app/TestDirs.h"

using engine::Policy;
using testing_dirs::TempDir;

namespace {

/// A dense network of the learned runner's shape with seeded random weights.
Policy randomPolicy(std::vector<int> sizes, uint64_t seed) {
  // The sizes run from the observation count to the output count, so {12, 32, 32, 9} makes three
  // layers. The last size has to be 9 to fill the branches, 6 + 3.
  engine::Random r(seed);
  Policy p;
  p.observations = sizes.front();
  p.branches = {6, 3};
  p.made = R"({"by":"test","steps":0})";
  for (size_t i = 0; i + 1 < sizes.size(); ++i) {
    engine::PolicyLayer l;
    l.inputs = sizes[i];
    l.outputs = sizes[i + 1];
    // Only the last layer is linear, so that its outputs are plain scores for the argmax; with two
    // sizes the single layer is already the last.
    l.activation = i + 2 == sizes.size() ? engine::Activation::Linear : engine::Activation::Tanh;
    for (int k = 0; k < l.inputs * l.outputs; ++k) l.weights.push_back(r.range(-1.f, 1.f));
    for (int k = 0; k < l.outputs; ++k) l.bias.push_back(r.range(-0.5f, 0.5f));
    p.layers.push_back(std::move(l));
  }
  return p;
}

/// A one-layer policy file of 12 observations and branches [6, 3], with pieces replaced.
std::string oneLayerFile(const std::string& format = "\"tamblo-policy\"", const std::string& version = "1",
                         const std::string& inputs = "12", const std::string& outputs = "9",
                         const std::string& firstWeight = "0", const std::string& activation = "\"linear\"",
                         int weights = 108, int bias = 9, const std::string& observations = "12") {
  // The first weight counts toward the total, so the loop starts at 1: 108 weights are this one
  // and 107 zeros.
  std::string w = "[" + firstWeight;
  for (int i = 1; i < weights; ++i) w += ",0";
  w += "]";
  std::string b = "[";
  for (int i = 0; i < bias; ++i) b += (i ? ",0" : "0");
  b += "]";
  // The pieces are pasted in as raw JSON, which is why string arguments bring their own quotes. It
  // also lets a case put text or a fraction where a count or weight belongs.
  return "{\"format\":" + format + ",\"version\":" + version + ",\"made\":{\"by\":\"hand\"},\"observations\":" +
         observations + ",\"branches\":[6,3],\"layers\":[{\"inputs\":" + inputs + ",\"outputs\":" + outputs +
         ",\"activation\":" + activation + ",\"weights\":" + w + ",\"bias\":" + b + "}]}";
}

}  // namespace

TEST(Policy, TinyNetworkGivesTheHandComputedOutputs) {
  // Two observations, mapped (x - offset) * scale; a relu layer of two; a linear layer of three
  // outputs as branches [2, 1].
  const char* text = R"({"format":"tamblo-policy","version":1,"made":{},"observations":2,"branches":[2,1],
    "input":{"offset":[1,0],"scale":[2,1]},
    "layers":[{"inputs":2,"outputs":2,"activation":"relu","weights":[1,-1, 0.5,0.5],"bias":[0,1]},
              {"inputs":2,"outputs":3,"activation":"linear","weights":[1,0, 0,1, -1,2],"bias":[0,0,0.25]}]})";
  auto parsed = engine::parsePolicy(text);
  // The streamed message is evaluated only when the assertion fails, and then the variant holds
  // the error text, so this get does not throw on success.
  ASSERT_TRUE(std::holds_alternative<Policy>(parsed)) << std::get<std::string>(parsed);
  const Policy& p = std::get<Policy>(parsed);
  // x = (3, 4) -> (4, 4); layer 1: relu(4 - 4) = 0, relu(2 + 2 + 1) = 5; layer 2: 0, 5, -0 + 10 + 0.25.
  const std::vector<float> obs = {3.f, 4.f};
  // Weights are stored one row per output. Read by columns, the first output of layer 1 would be 4
  // + 2 = 6 instead of 0, and the results below would not come out.
  const std::vector<float> out = p.evaluate(obs);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_FLOAT_EQ(out[0], 0.f);
  EXPECT_FLOAT_EQ(out[1], 5.f);
  EXPECT_FLOAT_EQ(out[2], 10.25f);
  int actions[2] = {-1, -1};
  p.decide(obs, actions);
  // Each action is an index within its own branch. Outputs 0 and 5 belong to the first branch, so
  // it picks 1; the second has the single output 10.25 and can only pick 0.
  EXPECT_EQ(actions[0], 1);
  EXPECT_EQ(actions[1], 0);
  // tanh of a known sum.
  auto tanhPolicy = engine::parsePolicy(R"({"format":"tamblo-policy","version":1,"observations":1,"branches":[1],
    "layers":[{"inputs":1,"outputs":1,"activation":"tanh","weights":[2],"bias":[0.5]}]})");
  ASSERT_TRUE(std::holds_alternative<Policy>(tanhPolicy));
  const std::vector<float> one = {0.25f};
  // The sum is 2 * 0.25 + 0.5 = 1. This file has neither "made" nor "input", so both may be left
  // out, and the observation then goes in unchanged.
  EXPECT_FLOAT_EQ(std::get<Policy>(tanhPolicy).evaluate(one)[0], std::tanh(1.f));
}

TEST(Policy, ArgmaxTiesGoToTheLowestIndex) {
  Policy p = randomPolicy({12, 9}, 3);
  // With all weights at zero the outputs are just the biases, whatever the observations, so each
  // case sets the scores directly.
  for (float& w : p.layers[0].weights) w = 0.f;
  const std::vector<float> obs(12, 1.f);
  struct Case {
    std::vector<float> bias;
    int a0, a1;
  };
  // The first six biases score the first branch and the last three the second. In the second case
  // 3 stands at indices 1, 2 and 4, so 1 wins, and the three fives give 0.
  const std::vector<Case> cases = {
      {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
      {{1, 3, 3, 0, 3, 2, 5, 5, 5}, 1, 0},
      {{0, 0, 0, 0, 0, 7, 1, 4, 4}, 5, 1},
      {{-2, -1, -1, -3, -4, -5, -1, -2, 0}, 1, 2},
  };
  for (const Case& c : cases) {
    p.layers[0].bias = c.bias;
    int actions[2] = {-1, -1};
    p.decide(obs, actions);
    EXPECT_EQ(actions[0], c.a0);
    EXPECT_EQ(actions[1], c.a1);
  }
}

TEST(Policy, RefusedFilesGiveOneErrorNamingTheFileAndTheFault) {
  TempDir dir;
  struct Case {
    const char* name;
    std::string text;  // empty: no file at all
    const char* fault;
  };
  // Weight and bias counts are fitted to the altered sizes (11 * 9 = 99, 12 * 8 = 96), so that
  // each file has just the fault it is there for. The agent case is consistent in itself with 11
  // observations and fails only against the agent's shape. 1e39 fits a double but not a float,
  // whose largest value is about 3.4e38, so it gets past the JSON reader and is refused later.
  const std::vector<Case> cases = {
      {"missing.json", "", "cannot be read"},
      {"garbage.json", "{\"format\": \"tamblo-policy\", ", "not JSON"},
      {"array.json", "[1, 2, 3]", "not a JSON object"},
      {"other.json", oneLayerFile("\"onnx\""), "not a policy"},
      {"v2.json", oneLayerFile("\"tamblo-policy\"", "2"), "version 2"},
      {"noversion.json", R"({"format":"tamblo-policy","observations":12})", "version missing"},
      {"chain.json", oneLayerFile("\"tamblo-policy\"", "1", "11", "9", "0", "\"linear\"", 99), "layer 0: takes 11 inputs"},
      {"weights.json", oneLayerFile("\"tamblo-policy\"", "1", "12", "9", "0", "\"linear\"", 107), "needs 108 weights"},
      {"bias.json", oneLayerFile("\"tamblo-policy\"", "1", "12", "9", "0", "\"linear\"", 108, 8), "needs 9 biases"},
      {"outputs.json", oneLayerFile("\"tamblo-policy\"", "1", "12", "8", "0", "\"linear\"", 96, 8), "the branches need 9"},
      {"agent.json", oneLayerFile("\"tamblo-policy\"", "1", "11", "9", "0", "\"linear\"", 99, 9, "11"),
       "the agent has 12"},
      {"activation.json", oneLayerFile("\"tamblo-policy\"", "1", "12", "9", "0", "\"sigmoid\""), "activation"},
            // The JSON reader itself refuses a number beyond double's range.
      {"infinite.json", oneLayerFile("\"tamblo-policy\"", "1", "12", "9", "1e999"), "not JSON"},
      {"narrow.json", oneLayerFile("\"tamblo-policy\"", "1", "12", "9", "1e39"), "not a finite number"},
      {"text.json", oneLayerFile("\"tamblo-policy\"", "1", "12", "9", "\"x\""), "is not a number"},
      {"count.json", oneLayerFile("\"tamblo-policy\"", "1", "12.5"), "not a count"},
  };
  const engine::PolicyShape agent{12, {6, 3}};
  engine::log::setQuietErrors(true);
  for (const Case& c : cases) {
    const std::string path = (dir / c.name).string();
    if (!c.text.empty()) testing_dirs::writeText(dir / c.name, c.text);
    // Cleared for every file, so that the count of one below belongs to this load alone.
    engine::log::clearErrors();
    EXPECT_EQ(engine::loadPolicy(path, &agent), nullptr) << c.name;
    ASSERT_EQ(engine::log::errors().size(), 1u) << c.name;
    const std::string& message = engine::log::errors().front();
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_NE(message.find(c.fault), std::string::npos) << c.name << ": " << message;
  }
  // The same file with every fault mended loads without a message.
  testing_dirs::writeText(dir / "good.json", oneLayerFile());
  engine::log::clearErrors();
  EXPECT_NE(engine::loadPolicy((dir / "good.json").string(), &agent), nullptr);
  EXPECT_TRUE(engine::log::errors().empty());
  engine::log::setQuietErrors(false);
}

TEST(Policy, SaveAndLoadKeepEveryNumberAndDecision) {
  TempDir dir;
  Policy p = randomPolicy({12, 32, 32, 9}, 11);
  // Inputs are mapped as (x - offset) * scale, so the observations drawn below, from -20 to 20,
  // reach the first layer as -2.05 to 1.95.
  p.inputOffset.assign(12, 0.5f);
  p.inputScale.assign(12, 0.1f);
  const std::string path = (dir / "policy.json").string();
  ASSERT_TRUE(engine::savePolicy(p, path));
  const engine::PolicyShape agent{12, {6, 3}};
  auto loaded = engine::loadPolicy(path, &agent);
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->layers.size(), 3u);
  for (size_t i = 0; i < p.layers.size(); ++i) {
    // Compared exactly, not within a tolerance: the file has to hold enough digits to give back
    // the same float, for which nine significant ones suffice.
    EXPECT_EQ(loaded->layers[i].weights, p.layers[i].weights);
    EXPECT_EQ(loaded->layers[i].bias, p.layers[i].bias);
    EXPECT_EQ(loaded->layers[i].activation, p.layers[i].activation);
  }
  EXPECT_EQ(loaded->inputOffset, p.inputOffset);
  EXPECT_EQ(loaded->made, p.made);
  engine::Random r(5);
  for (int trial = 0; trial < 50; ++trial) {
    std::vector<float> obs(12);
    for (float& x : obs) x = r.range(-20.f, 20.f);
    int a[2], b[2];
    // Both policies see the same observations, so a number lost on the way through the file shows
    // up as soon as it changes an argmax.
    p.decide(obs, a);
    loaded->decide(obs, b);
    EXPECT_EQ(a[0], b[0]);
    EXPECT_EQ(a[1], b[1]);
  }
}
