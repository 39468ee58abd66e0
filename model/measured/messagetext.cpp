/*
 * Builds messages as trees of templates and literals, and flattens a tree to German text from the
 * innermost arguments outwards.
 */
#include "model/measured/messagetext.h"

#include <utility>

namespace model::measured {

Message message(const char* text, std::vector<Message> args) {
    Message m;
    // Only the pointer is kept, so the template must outlive the message, as a string literal
    // does.
    m.text = text;
    m.args = std::move(args);
    return m;
}

Message literal(std::string text) {
    Message m;
    m.literal = std::move(text);
    return m;
}

Message literal(std::size_t number) {
    return literal(std::to_string(number));
}

Message decimal(std::string text) {
    Message m = literal(std::move(text));
    m.decimal = true;
    return m;
}

std::string substitute(std::string_view text, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            // With two arguments "%2" takes args[1], "%3" stays as written, and "%12" is read as
            // "%1" followed by a 2.
            const auto index = static_cast<std::size_t>(text[i + 1] - '1');
            if (index < args.size()) {
                out += args[index];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string german(const Message& message) {
    // A null template marks a literal, whose args and decimal flag have no effect here.
    if (!message.text)
        return message.literal;
    std::vector<std::string> args;
    args.reserve(message.args.size());
    for (const Message& arg : message.args)
        args.push_back(german(arg));
    return substitute(message.text, args);
}

} // namespace model::measured
