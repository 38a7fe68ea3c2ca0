/*
 * Reads, checks, runs and writes small dense networks that pick one action per branch. loadPolicy
 * calls readPolicy, which hands the file's text to parsePolicy, and a fault found on the way comes
 * back as text until loadPolicy logs it. The network loops check no sizes themselves: they index
 * weights, biases and outputs on the strength of sizeFault, which parsePolicy runs on each policy
 * it returns. A policy filled in by hand needs the same check before decide or evaluate. Both of
 * these go through run, which leaves its result in a_.
 */
#include "engine/agents/Policy.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine {

namespace {

using json = nlohmann::json;

const char* activationName(Activation a) {
  switch (a) {
    case Activation::Tanh: return "tanh";
    case Activation::Relu: return "relu";
    case Activation::Linear: return "linear";
  }
  return "linear";
}

/// A count field: a whole number from 1 up.
bool readCount(const json& j, const char* key, int& out, std::string& fault, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) {
    fault = where + "has no \"" + key + "\"";
    return false;
  }
  // The type is tested first because get would also convert a fraction such as 2.5. The upper
  // limit keeps the value well inside int for the cast below.
  if (!it->is_number_integer() || it->get<int64_t>() < 1 || it->get<int64_t>() > 1'000'000) {
    fault = where + "\"" + key + "\" is not a count of 1 or more";
    return false;
  }
  out = static_cast<int>(it->get<int64_t>());
  return true;
}

/// An array of finite numbers, each finite in float32 too.
bool readNumbers(const json& j, const char* key, std::vector<float>& out, std::string& fault, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) {
    fault = where + "has no \"" + key + "\"";
    return false;
  }
  if (!it->is_array()) {
    fault = where + "\"" + key + "\" is not an array of numbers";
    return false;
  }
  out.clear();
  out.reserve(it->size());
  for (size_t i = 0; i < it->size(); ++i) {
    const json& v = (*it)[i];
    if (!v.is_number()) {
      fault = where + "\"" + key + "\"[" + std::to_string(i) + "] is not a number";
      return false;
    }
    const double d = v.get<double>();
    const float f = static_cast<float>(d);
    // Both widths are tested: 1e39 is finite as a double but becomes infinity in float32.
    if (!std::isfinite(d) || !std::isfinite(f)) {
      fault = where + "\"" + key + "\"[" + std::to_string(i) + "] is not a finite number";
      return false;
    }
    out.push_back(f);
  }
  return true;
}

float activate(Activation a, float x) {
  switch (a) {
    case Activation::Tanh: return std::tanh(x);
    case Activation::Relu: return x > 0.f ? x : 0.f;
    case Activation::Linear: return x;
  }
  return x;
}

}  // namespace

std::string Policy::sizeFault() const {
  if (layers.empty()) return "no layers";
  // Either array being present demands both at full length, since run tests only inputOffset
  // before it reads inputScale as well.
  if (!inputOffset.empty() || !inputScale.empty()) {
    if (static_cast<int>(inputOffset.size()) != observations || static_cast<int>(inputScale.size()) != observations)
      return "input offset and scale need " + std::to_string(observations) + " numbers each";
  }
  // Number of values reaching the layer under test. With 12 observations, a 12 to 32 layer and a
  // 32 to 9 layer, it goes 12, 32, 9, and branches of 6 and 3 then need exactly those 9.
  int fed = observations;
  for (size_t i = 0; i < layers.size(); ++i) {
    const PolicyLayer& l = layers[i];
    const std::string name = "layer " + std::to_string(i) + ": ";
    if (l.inputs != fed) return name + "takes " + std::to_string(l.inputs) + " inputs, is fed " + std::to_string(fed);
    // Widened before multiplying, because two counts near the allowed million give a product far
    // beyond int.
    const size_t weights = static_cast<size_t>(l.inputs) * static_cast<size_t>(l.outputs);
    if (l.weights.size() != weights)
      return name + "needs " + std::to_string(weights) + " weights, has " + std::to_string(l.weights.size());
    if (static_cast<int>(l.bias.size()) != l.outputs)
      return name + "needs " + std::to_string(l.outputs) + " biases, has " + std::to_string(l.bias.size());
    fed = l.outputs;
  }
  int total = 0;
  for (int b : branches) total += b;
  if (fed != total)
    return "the last layer gives " + std::to_string(fed) + " outputs, the branches need " + std::to_string(total);
  return {};
}

void Policy::run(std::span<const float> obs) const {
  // Observations that obs does not supply stay at 0, without offset or scale, and surplus ones are
  // ignored. Assigning also clears what the previous run left in a_.
  a_.assign(static_cast<size_t>(observations), 0.f);
  for (int i = 0; i < observations && i < static_cast<int>(obs.size()); ++i) {
    float x = obs[static_cast<size_t>(i)];
    if (!inputOffset.empty()) x = (x - inputOffset[static_cast<size_t>(i)]) * inputScale[static_cast<size_t>(i)];
    a_[static_cast<size_t>(i)] = x;
  }
  for (const PolicyLayer& l : layers) {
    b_.resize(static_cast<size_t>(l.outputs));
    // Walks the weights one row per output: after output o, w has moved on by l.inputs and points
    // at the row of output o + 1.
    const float* w = l.weights.data();
    for (int o = 0; o < l.outputs; ++o) {
      float sum = l.bias[static_cast<size_t>(o)];
      for (int i = 0; i < l.inputs; ++i) sum += w[i] * a_[static_cast<size_t>(i)];
      w += l.inputs;
      b_[static_cast<size_t>(o)] = activate(l.activation, sum);
    }
    // The outputs become the next layer's inputs, and after the last layer a_ holds the network's
    // result. Swapping keeps both buffers' storage for reuse.
    a_.swap(b_);
  }
}

std::vector<float> Policy::evaluate(std::span<const float> obs) const {
  run(obs);
  return a_;
}

// Splits the outputs into consecutive runs, one per branch. With branches 6 and 3, the first
// choice comes from outputs 0 to 5 and the second from 6 to 8, and each is stored as an index
// within its branch, so output 7 gives action 1.
void Policy::decide(std::span<const float> obs, std::span<int> actions) const {
  run(obs);
  size_t first = 0;
  for (size_t b = 0; b < branches.size(); ++b) {
    int best = 0;
    for (int k = 1; k < branches[b]; ++k)
      if (a_[first + static_cast<size_t>(k)] > a_[first + static_cast<size_t>(best)]) best = k;
    // A span shorter than the branch list receives only the leading choices, and entries beyond
    // the branches are left untouched.
    if (b < actions.size()) actions[b] = best;
    first += static_cast<size_t>(branches[b]);
  }
}

std::string Policy::toJson() const {
  json j;
  j["format"] = kFormat;
  j["version"] = kVersion;
  // Parsed without exceptions: text that is not a JSON object is written as an empty object, so
  // the file keeps a "made" that parsePolicy accepts.
  json madeJson = json::parse(made, nullptr, false);
  j["made"] = madeJson.is_object() ? madeJson : json::object();
  j["observations"] = observations;
  j["branches"] = branches;
  if (!inputOffset.empty()) j["input"] = {{"offset", inputOffset}, {"scale", inputScale}};
  json ls = json::array();
  for (const PolicyLayer& l : layers)
    ls.push_back({{"inputs", l.inputs},
                  {"outputs", l.outputs},
                  {"activation", activationName(l.activation)},
                  {"weights", l.weights},
                  {"bias", l.bias}});
  j["layers"] = std::move(ls);
  return j.dump();
}

// Stops at the first fault and returns its text. Format and version are tested before any other
// field, so a foreign or newer file is refused for what it is and not for some field that differs.
std::variant<Policy, std::string> parsePolicy(std::string_view text, const PolicyShape* fit) {
  // The false argument turns off exceptions, so broken text arrives as a discarded value and is
  // answered on the next line.
  const json j = json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) return std::string("not JSON");
  if (!j.is_object()) return std::string("not a JSON object");
  auto format = j.find("format");
  if (format == j.end() || !format->is_string() || format->get<std::string>() != Policy::kFormat)
    return std::string("not a policy (\"format\" is not \"tamblo-policy\")");
  auto version = j.find("version");
  if (version == j.end() || !version->is_number_integer() || version->get<int64_t>() != Policy::kVersion)
    return "version " + (version == j.end() ? std::string("missing") : version->dump()) + ", this game reads version 1";
  Policy p;
  std::string fault;
  if (auto made = j.find("made"); made != j.end()) {
    if (!made->is_object()) return std::string("\"made\" is not an object");
    p.made = made->dump();
  }
  if (!readCount(j, "observations", p.observations, fault, "")) return fault;
  auto branches = j.find("branches");
  if (branches == j.end() || !branches->is_array() || branches->empty()) return std::string("\"branches\" is not a list of branch sizes");
  for (const json& b : *branches) {
    if (!b.is_number_integer() || b.get<int64_t>() < 1 || b.get<int64_t>() > 1'000'000)
      return std::string("\"branches\" holds a size that is not 1 or more");
    p.branches.push_back(static_cast<int>(b.get<int64_t>()));
  }
  if (auto input = j.find("input"); input != j.end()) {
    if (!input->is_object()) return std::string("\"input\" is not an object");
    if (!readNumbers(*input, "offset", p.inputOffset, fault, "input: ")) return fault;
    if (!readNumbers(*input, "scale", p.inputScale, fault, "input: ")) return fault;
  }
  auto layers = j.find("layers");
  if (layers == j.end() || !layers->is_array()) return std::string("\"layers\" is not a list of layers");
  for (size_t i = 0; i < layers->size(); ++i) {
    const json& l = (*layers)[i];
    const std::string where = "layer " + std::to_string(i) + ": ";
    if (!l.is_object()) return where + "not an object";
    PolicyLayer layer;
    if (!readCount(l, "inputs", layer.inputs, fault, where)) return fault;
    if (!readCount(l, "outputs", layer.outputs, fault, where)) return fault;
    auto act = l.find("activation");
    // A missing activation, or one that is not a string, becomes an empty name and ends in the
    // refusal below with the unknown names.
    const std::string name = act != l.end() && act->is_string() ? act->get<std::string>() : "";
    if (name == "tanh")
      layer.activation = Activation::Tanh;
    else if (name == "relu")
      layer.activation = Activation::Relu;
    else if (name == "linear")
      layer.activation = Activation::Linear;
    else
      return where + "activation is not \"tanh\", \"relu\" or \"linear\"";
    if (!readNumbers(l, "weights", layer.weights, fault, where)) return fault;
    if (!readNumbers(l, "bias", layer.bias, fault, where)) return fault;
    p.layers.push_back(std::move(layer));
  }
  // Runs before the comparison with the agent, so a network that contradicts itself is reported as
  // such even when its observations and branches would match.
  if (std::string sizes = p.sizeFault(); !sizes.empty()) return sizes;
  if (fit && !p.fits(*fit)) {
    // Prints a branch list for the message, for example [6, 3].
    auto list = [](const std::vector<int>& v) {
      std::string s = "[";
      for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + std::to_string(v[i]);
      return s + "]";
    };
    return "takes " + std::to_string(p.observations) + " observations and branches " + list(p.branches) +
           ", the agent has " + std::to_string(fit->observations) + " and " + list(fit->branches);
  }
  return p;
}

std::variant<Policy, std::string> readPolicy(const std::string& path, const PolicyShape* fit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string("cannot be read (missing?)");
  std::ostringstream text;
  text << in.rdbuf();
  // Opening can succeed and reading still fail, so the stream is tested again before the text is
  // parsed.
  if (in.bad()) return std::string("cannot be read");
  return parsePolicy(text.str(), fit);
}

std::shared_ptr<const Policy> loadPolicy(const std::string& path, const PolicyShape* fit) {
  auto read = readPolicy(path, fit);
  if (auto* fault = std::get_if<std::string>(&read)) {
    log::error("policy " + path + ": " + *fault);
    return nullptr;
  }
  // The result is const and shared, so several agents can hold the same network, including its
  // scratch buffers.
  return std::make_shared<const Policy>(std::move(std::get<Policy>(read)));
}

bool savePolicy(const Policy& policy, const std::string& path) {
  // Truncates at once, so the previous contents are gone even if a later write fails.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << policy.toJson() << '\n';
  // Flushes before testing the stream, so a failure to write out buffered text shows in the return
  // value.
  return static_cast<bool>(out.flush());
}

}  // namespace engine
