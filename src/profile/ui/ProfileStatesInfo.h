#pragma once
// One statistics row of the profile screen: a label and its value.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace Profile::UI {

class ProfileStatesInfo : public engine::Component {
public:
    engine::Ref<engine::ui::Text> keyText;
    engine::Ref<engine::ui::Text> valueText;

    std::string Key() const;
    void SetKey(const std::string& key);
    std::string Value() const;
    void SetValue(const std::string& value);

    static ProfileStatesInfo* Create(engine::GameObject* parent, const std::string& name, float width,
                                     bool shaded);
};

} // namespace Profile::UI
