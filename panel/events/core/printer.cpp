/*
 * Writes an expression tree into the caller's string in postfix order, each token or operator
 * followed by a comma.
 */
#include "printer.h"

#include <boost/variant/apply_visitor.hpp>

namespace ast {

printer::printer(std::string& out) : out(out) {}

void printer::operator()(const expression_ast& node) const
{
    boost::apply_visitor(*this, node.expr);
}

void printer::operator()(const nil&) const {}

void printer::operator()(const std::string& token) const
{
    out += token;
    out += ',';
}

void printer::operator()(const binary_op& node) const
{
    (*this)(node.left);
    (*this)(node.right);
    // The operator comes after both operands: tokens a and b joined by "+" give "a,b,+,".
    out += node.op;
    out += ',';
}

void printer::operator()(const unary_op& node) const
{
    (*this)(node.subject);
    out += node.op;
    out += ',';
}

} // namespace ast
