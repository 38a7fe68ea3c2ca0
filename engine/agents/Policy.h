#pragma once
// A learned policy: a small dense network in float32 that turns an agent's observations into one
// choice per discrete action branch (the highest output of the branch, ties to the lowest index).
//
// File format (JSON, our own, versioned):
//   {"format": "tamblo-policy", "version": 1, "made": {...how it was made...},
//    "observations": 12, "branches": [6, 3],
//    "input": {"offset": [...], "scale": [...]},            optional: x -> (x - offset) * scale
//    "layers": [{"inputs": 12, "outputs": 32, "activation": "tanh", "weights": [...], "bias": [...]}, ...]}
// `weights` holds outputs x inputs numbers, row by row per output. Activations: "tanh", "relu",
// "linear". The first layer takes the observations, each layer the previous one's outputs, and the
// last layer gives one output per branch value (the branch sizes summed).
//
// A file that is missing, not JSON, of another format or version, of sizes that fit neither the agent
// nor each other, or holding a non-finite number (also after narrowing to float32) is refused with
// one message naming the fault.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// What an agent feeds a policy and what it expects back.
struct PolicyShape {
  int observations = 0;
  std::vector<int> branches;
};

enum class Activation { Tanh, Relu, Linear };

struct PolicyLayer {
  int inputs = 0;
  int outputs = 0;
  Activation activation = Activation::Linear;
  /// outputs x inputs, row by row per output.
  std::vector<float> weights;
  std::vector<float> bias;
};

class Policy {
 public:
  static constexpr std::string_view kFormat = "tamblo-policy";
  static constexpr int kVersion = 1;

  int observations = 0;
  std::vector<int> branches;
  /// Input mapping (x - offset) * scale; both empty when the file has none.
  std::vector<float> inputOffset;
  std::vector<float> inputScale;
  std::vector<PolicyLayer> layers;
  /// The file's "made" object as JSON text ("{}" when absent).
  std::string made = "{}";

  /// Whether this policy takes and gives what `shape` asks.
  bool fits(const PolicyShape& shape) const { return observations == shape.observations && branches == shape.branches; }
  /// The fault in the sizes of the network itself, or empty when they agree with each other.
  std::string sizeFault() const;

  /// One decision: `actions` (one per branch) gets the index of the highest output of each branch.
  /// `observations` must hold `observations` values. Uses scratch space of the policy: main thread only.
  void decide(std::span<const float> obs, std::span<int> actions) const;
  /// The raw outputs of the last layer for `obs` (tests and tools).
  std::vector<float> evaluate(std::span<const float> obs) const;

  /// The file text of this policy.
  std::string toJson() const;

 private:
  void run(std::span<const float> obs) const;
  mutable std::vector<float> a_, b_;
};

/// Reads a policy from file text; `fit`, when given, must be met. Returns the fault otherwise.
std::variant<Policy, std::string> parsePolicy(std::string_view text, const PolicyShape* fit = nullptr);
/// Reads a policy file. The fault names nothing but the fault; loadPolicy adds the file.
std::variant<Policy, std::string> readPolicy(const std::string& path, const PolicyShape* fit = nullptr);
/// Reads a policy file; a refused file writes one error-log message "policy FILE: FAULT" and gives null.
std::shared_ptr<const Policy> loadPolicy(const std::string& path, const PolicyShape* fit = nullptr);
/// Writes the policy to a file; false when the file cannot be written.
bool savePolicy(const Policy& policy, const std::string& path);

}  // namespace engine
